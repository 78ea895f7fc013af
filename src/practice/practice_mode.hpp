#pragma once
// The marks of a practice run, so that nobody takes it for an exam: the word on the
// title screen, the title of the window, the terminal and the web page, and the first
// line of the protocol.

#include <string_view>

namespace q4 {

inline constexpr std::string_view kPracticeWord = "Тренировка";
// The window's, the terminal's and the web page's title in a practice run (an exam run
// keeps the front end's own title).
inline constexpr std::string_view kPracticeTitle = "Q - 4: Тренировка";
// The head of the protocol of a practice run, before the variant.
inline constexpr std::string_view kPracticeProtocolHead =
    "    Тренировка: ошибки названы и исправлены по ходу, код выполнения не выдается.";

}  // namespace q4
