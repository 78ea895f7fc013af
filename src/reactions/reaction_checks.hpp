#pragma once
// The checks after every point has been answered: pictures against the kind of support,
// points that carry no reaction in the current case, and the same point drawn alike in a
// system and in a chosen system containing it. Each reports every error it finds through
// show_reaction_error, and answers whether it found none.

#include "data/run.hpp"

namespace q4 {

[[nodiscard]] bool check_reaction_kinds(Run& run);
[[nodiscard]] bool check_absent_reactions(Run& run);
[[nodiscard]] bool check_nested_systems(Run& run);

}  // namespace q4
