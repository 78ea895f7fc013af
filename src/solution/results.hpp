#pragma once
// The end of a case: the entered data coloured by the verdicts, the dependence test, the
// solution, the equations in readable form, the values of the unknowns, and the printout.

#include "data/run.hpp"

namespace q4 {

// Returns only on success, with the values of unknowns 1..9 in Solution; every failure
// ends the run from inside. A dependent system the coach had mended is not a failure: the
// step starts again from the entered data.
void show_results(Run& run);

// "The nine equations are dependent": panel, printed lines when `print`, the correction
// message, the end of the run.
[[noreturn]] void dependent_equations_error(Run& run, bool print);

}  // namespace q4
