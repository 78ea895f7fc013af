#pragma once
// The names the hints give numbers, points and loads, as the student reads them on his
// sheet: no more decimals than matter, a point by its letter where it has one.

#include <string>

#include "practice/equation_frame.hpp"

namespace q4 {

// At most three decimals, trailing zeros dropped, no "-0": "8", "13.5", "-0.866".
std::string plain_number(double v);

// The letter of a point of system s at (x, y), else its coordinates: "C", "(2.5, -1)".
std::string point_name(const WorkingModel& m, int s, double x, double y);

// A given load: "сила 8 в точке (-9, 2)", "сила 9 в точке C", "пара сил с моментом 10".
std::string load_name(const WorkingModel& m, const Acting& load);

}  // namespace q4
