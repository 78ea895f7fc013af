#pragma once
// The student marks the body systems he wrote equations for: eight offers one after the
// other in red, the schemes of the marked ones, and a confirmation.

#include "data/run.hpp"

namespace q4 {

// Fills ChosenCount and ChosenSystem (1..7, in the order offered) and sets SchemeLayout
// to the bare schemes, and returns; ends the run on "n" or after a dismembering error
// (offer 8 marked, or fewer than three systems confirmed), whose message it has shown.
void choose_bodies(Run& run);

}  // namespace q4
