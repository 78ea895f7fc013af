// PLACEHOLDER until the unit actions land.
#include "equations/unit_actions.hpp"
namespace q4 {
void prepare_unit_actions(WorkingModel&) {}
}  // namespace q4
