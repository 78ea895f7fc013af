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

}  // namespace q4
