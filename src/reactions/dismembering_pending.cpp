// PLACEHOLDER until the dismembering check lands.
#include "reactions/dismembering.hpp"
namespace q4 {
void check_dismembering(Run& run) { run.model.DismemberOk = false; }
}  // namespace q4
