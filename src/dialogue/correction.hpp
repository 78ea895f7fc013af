#pragma once
// The end of every error panel and the common message that sends the student back to
// the paper solution.

#include "platform/console.hpp"

namespace q4 {

// Inside an error panel: a beep, an empty line, "Нажмите "ENTER".", then one line read
// and discarded.
void press_enter(Console& console);

// The three lines asking for the solution to be corrected, in the current window.
void correction_lines(TextScreen& t);

// The whole message on its own screen, waiting for ENTER; the caller then ends the run.
void correction_message(Console& console);

}  // namespace q4
