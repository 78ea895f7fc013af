#pragma once
// The numbers of the results in their printed forms, and one equation written out in
// readable form: "    2 * XA - YA + 0.500 * RE = - 10". Independent of the locale.

#include <string>

#include "data/working_model.hpp"

namespace q4 {

// Fixed point, 2 decimals, right-aligned in 8 characters (longer numbers are not cut).
std::string cell_number(double v);
// Fixed point, 3 decimals, no leading blanks.
std::string coefficient_number(double v);

// Row e: columns 1..9 the coefficients of UnknownName 1..9, column 10 the free term.
// Four blanks, then the terms: a coefficient below 0.000001 in magnitude, or within 0.001
// of 0, is left out; within 0.001 of an integer n it is written as n ("XA" alone for
// |n| = 1), else with 3 decimals. Then "= ", "- " for a negative free term, and its
// magnitude written the same way; a free term shown as 0 is "= 0", never "= - 0".
std::string equation_line(const Table1<double, 10>& row, const Table1<std::string, 10>& names);

}  // namespace q4
