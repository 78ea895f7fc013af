#pragma once
#include "platform/console.hpp"

namespace q4 {

// 300 Hz for 500 ms, then silence: the sound of every error.
void warning_beep(Console& console);

}  // namespace q4
