#pragma once
// Practice: a dependent system is named and mended instead of ending the run. The exam's
// panel gains the combination of the equations and, when it is plain, why; then the
// student marks one equation of the combination and enters it anew.

#include <vector>

#include "data/run.hpp"
#include "practice/practice_record.hpp"

namespace q4 {

// The panel (printed as well when printing is on), the slip kept in record.slips for the
// summary, the choice of the equation and its entry (replace_equation). Returns with the
// new equation in StudentMatrix, for the results to start again; ends the run when the
// student leaves with "n" or the new equation breaks the limits.
void mend_dependent_system(Run& run, PracticeRecord& record);

// The choice screen alone: the equations of the combination (ascending) in readable form,
// one a row from row 8, the highlighted one white on red; ENTER moves the highlight, "y"
// marks it. Returns the marked equation.
int choose_equation_to_replace(Run& run, const std::vector<int>& equations);

}  // namespace q4
