// PLACEHOLDER until the body choice lands: the run ends as at a failed step.
#include "bodies/body_choice.hpp"
#include "platform/program_exit.hpp"
namespace q4 {
void choose_bodies(Run& run) { run.model.StepOk = false; }
}  // namespace q4
