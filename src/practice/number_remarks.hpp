#pragma once
// Practice: what a typed number gets beyond the exam's silence. A decimal comma, as
// Russian students write it, is read as the point, and an angle outside its range is
// answered with the range; each in a one-line remark over the bottom of the screen.

#include <optional>
#include <string>
#include <string_view>

#include "data/run.hpp"

namespace q4 {

// The number of a line that holds one comma and no point, the comma read as the point
// (the syntax of parse_number otherwise); none for any other line.
std::optional<double> decimal_comma_number(std::string_view line);

// "Запятая принята за десятичную точку: ..." for the line typed with a comma.
std::string comma_remark(std::string_view line);

// The range of an angle, for one typed outside lowest..highest degrees.
std::string angle_remark(double typed, double lowest, double highest);

// The remark on row 22, white on red over the whole row, then a wait for ENTER; the
// cells of the row, the window, the cursor and the attribute are given back after it.
void show_remark(Run& run, const std::string& text);

}  // namespace q4
