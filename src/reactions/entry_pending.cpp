// PLACEHOLDER until the reactions entry lands.
#include "reactions/reactions_entry.hpp"
namespace q4 {
void enter_reactions(Run& run) { run.model.ReactionsOk = false; }
}  // namespace q4
