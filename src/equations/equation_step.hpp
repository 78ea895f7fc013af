#pragma once
// The nine equations of the current case, judged number by number as they are typed.

#include "data/run.hpp"

namespace q4 {

// Returns with StudentMatrix, CoefficientOk, EquationSystem and EquationTypes of the nine
// equations filled; ends the run when the count is not nine (after the count dialog's
// message), when the student leaves with "n", when a system received more than three
// equations (after every such error) or when a system and the two that make it up
// received more than six. With FullRecheck false the systems and types are kept and only
// column 9 is asked again.
void equation_step(Run& run);

// A dependent system mended: equation e (1..9) entered anew as in a full pass (system,
// type, axes or moment point, all ten numbers, confirmation), the other eight kept, then
// the limit checks over the nine. Returns, or ends the run as equation_step does.
void replace_equation(Run& run, int e);

}  // namespace q4
