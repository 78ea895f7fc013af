#pragma once
// A diagnosis in the student's words: the slips that fit grouped by kind, their short
// names when several fit equally ("знак или плечо"), and the hint made of their sentences.

#include <string>
#include <vector>

#include "practice/number_slips.hpp"
#include "practice/slip_names.hpp"

namespace q4 {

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
