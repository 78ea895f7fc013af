#pragma once
#include "data/run.hpp"

namespace q4 {

// The whole dialogue of one run, from the title to the end. Every end, the complete run
// included, unwinds by ProgramExit to the one ending of a run (app/run_to_end.hpp), which
// resets the screen and closes the printer and the recording.
[[noreturn]] void run_main_flow(Run& run);

// The mode of the run, chosen before it starts: the practice coach when `practice`
// (slips named and mended, no completion code), else the exam's.
void choose_coach(Run& run, bool practice);

// The common end of every run: the whole screen cleared yellow on blue.
void reset_screen(Console& console);

}  // namespace q4
