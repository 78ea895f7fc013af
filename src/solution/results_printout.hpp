#pragma once
// The printed results of a case: the entered data, the column of free terms, the
// equations in readable form and the values of the unknowns, as one block of lines.

#include <string>
#include <vector>

#include "data/working_model.hpp"

namespace q4 {

// From StudentMatrix, UnknownName 1..9, Solution 1..9 and CaseLetter; ends with an empty
// line.
std::vector<std::string> results_printout(const WorkingModel& m);

}  // namespace q4
