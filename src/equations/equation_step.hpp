#pragma once
// The nine equations of the current case, judged number by number as they are typed.

#include "data/run.hpp"

namespace q4 {

// Leaves InputLine "$" when the count dialog ended the run; EquationsOk false when the
// student left with "n" or a system received more than three equations; ends the run
// itself when a system and the two that make it up received more than six. Fills
// StudentMatrix, CoefficientOk, EquationSystem and EquationTypes of the nine equations.
// With FullRecheck false the systems and types are kept and only column 9 is asked again.
void equation_step(Run& run);

// Practice, a dependent system: equation e (1..9) entered anew as in a full pass (system,
// type, axes or moment point, all ten numbers, confirmation), the other eight kept, then
// the limit checks over the nine (EquationsOk false, or the end of the run, as after the
// ninth equation). False when the student left with "n".
bool replace_equation(Run& run, int e);

}  // namespace q4
