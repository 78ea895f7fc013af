#pragma once
// The checks after every point has been answered: pictures against the kind of support,
// points that carry no reaction in the current case, and the same point drawn alike in a
// system and in a chosen system containing it. Each reports every error it finds through
// show_reaction_error and clears StepOk.

#include "data/run.hpp"

namespace q4 {

void check_reaction_kinds(Run& run);
void check_absent_reactions(Run& run);
void check_nested_systems(Run& run);

}  // namespace q4
