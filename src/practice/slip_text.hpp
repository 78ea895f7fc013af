#pragma once
// The slips in the student's words: the sentence that names a slip with its unknown or
// load and its axis or moment point (never the correct number), the short names of
// slips that fit equally ("знак или плечо"), and the names of points and loads.

#include <string>
#include <vector>

#include "practice/number_slips.hpp"

namespace q4 {

// At most three decimals, trailing zeros dropped, no "-0": "8", "13.5", "-0.866".
std::string plain_number(double v);

// The letter of a point of system s at (x, y), else its coordinates: "C", "(2.5, -1)".
std::string point_name(const WorkingModel& m, int s, double x, double y);

// A given load: "сила 8 в точке (-9, 2)", "сила 9 в точке C", "пара сил с моментом 10".
std::string load_name(const WorkingModel& m, const Acting& load);

// Slips that differ only in their details (which arm, which other point) go together;
// the groups in the order of SlipKind.
std::vector<std::vector<Slip>> group_slips(const std::vector<Slip>& slips);

// What the summary calls the diagnosis of column c: the short name of each group joined
// by " или ", or "неверное число" when nothing fits.
std::string diagnosis_name(int c, const std::vector<Slip>& slips);

// The hint under the error panel: "Похоже, ..." for one slip; for several that fit
// equally a line with their short names and then one line each ("- ..."); "Число
// неверно." when none fits. Lines are not wrapped.
std::vector<std::string> hint_sentences(const WorkingModel& m, const EquationFrame& f, int c,
                                        const std::vector<Slip>& slips);

}  // namespace q4
