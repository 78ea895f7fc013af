#pragma once
// The student marks the body systems he wrote equations for: eight offers one after the
// other in red, the schemes of the marked ones, and a confirmation.

#include "data/run.hpp"

namespace q4 {

// Fills ChosenCount and ChosenSystem (1..7, in the order offered) and sets SchemeLayout
// to the bare schemes, and returns; ends the run on "n" or after a dismembering error
// (offer 8 marked, or fewer than three systems confirmed), whose message it has shown.
// When the run's coach refuses the marked choice (offer 8, or the confirmed systems),
// the choice starts again from offer 1 with an empty list instead.
void choose_bodies(Run& run);

}  // namespace q4
