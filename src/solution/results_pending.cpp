// PLACEHOLDER until the results land.
#include "solution/results.hpp"
#include "platform/program_exit.hpp"
namespace q4 {
void show_results(Run&) { end_run(); }
void dependent_equations_error(Run&, bool) { end_run(); }
}  // namespace q4
