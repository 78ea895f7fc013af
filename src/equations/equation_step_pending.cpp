// PLACEHOLDER until the equation step lands.
#include "equations/equation_step.hpp"
namespace q4 {
void equation_step(Run& run) { run.model.EquationsOk = false; }
}  // namespace q4
