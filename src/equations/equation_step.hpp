#pragma once
// The nine equations of the current case, judged number by number as they are typed.

#include "data/run.hpp"

namespace q4 {

// Leaves InputLine "$" when the count dialog ended the run; EquationsOk false when the
// student left with "n" or a system received more than three equations. With
// FullRecheck false only column 9 of each equation is asked again.
void equation_step(Run& run);

}  // namespace q4
