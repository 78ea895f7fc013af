#pragma once
// The first question of the run, the variant number: its prompt screen, its help, the
// error dialog after a wrong entry and the help for that error.

#include "data/run.hpp"

namespace q4 {

// Draws the prompt and leaves the cursor where the number is typed.
void show_variant_prompt(TextScreen& t);
// Returns after ENTER with the screen cleared.
void variant_help(Console& console);
// Loops until the student answers c, and returns; ends the run on n.
void variant_error_dialog(Run& run);
// Returns after ENTER with the screen cleared.
void variant_error_help(Console& console);

}  // namespace q4
