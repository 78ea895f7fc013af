#pragma once
// The reactions step: the picture (and angles) at every point of every chosen system,
// the schemes after each point, and the three checks at the end.

#include "data/run.hpp"

namespace q4 {

// Sets StepOk true, then false at every error the checks report; clears ReactionsOk when
// the student leaves with "n" (then nothing is checked). With FullRecheck false only the
// points E, K, F and N are asked again.
void enter_reactions(Run& run);

}  // namespace q4
