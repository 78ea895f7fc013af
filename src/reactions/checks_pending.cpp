// PLACEHOLDER until the reaction checks land.
#include "reactions/reaction_checks.hpp"
namespace q4 {
void check_reaction_kinds(Run&) {}
void check_absent_reactions(Run&) {}
void check_nested_systems(Run&) {}
}  // namespace q4
