#pragma once
// The numbers of the results in their printed forms, and one equation written out in
// readable form: "    2 * XA - YA + 0.500 * RE = - 10".

#include <string>

#include "data/working_model.hpp"

namespace q4 {

// Fixed point, 2 decimals, right-aligned in 8 characters.
std::string cell_number(double v);
// Fixed point, 3 decimals, no leading blanks.
std::string coefficient_number(double v);

// Row e: columns 1..9 the coefficients of UnknownName 1..9, column 10 the free term.
std::string equation_line(const Table1<double, 10>& row, const Table1<std::string, 10>& names);

}  // namespace q4
