#pragma once
// The lines a run's protocol has beyond the dialogue's own, written out here as a reader
// of the protocol sees them: the head of a run made at the tests' fixed calendar time
// (recording_frontend.hpp) and the end lines.

#include <string>

namespace q4::testing {

// The variant header and the head line of an exam run, as the protocol's first block.
inline std::string protocol_head(int variant) {
    return "    Вариант  " + std::to_string(variant) +
           ".\n    Печать результатов. \n\n    Начало работы: 2026-12-25 12:00:00 UTC; версия " +
           Q4_VERSION + "; режим: экзамен.\n\n";
}

inline constexpr const char* kEndLeft = "    Конец работы: ученик вышел из программы.\n";
inline constexpr const char* kEndStopped = "    Конец работы: работа прервана.\n";

}  // namespace q4::testing
