#pragma once
// The end of a practice run: how many slips of each kind the checker named, and where
// (case, equation and unknown, or point and body), on a screen and as a printed block.

#include <string>
#include <vector>

#include "data/run.hpp"
#include "practice/practice_record.hpp"

namespace q4 {

struct SlipGroup {
    std::string kind;
    std::vector<std::string> places;  // one per slip, in the order they happened
};

// The slips by kind, the kinds in the order each first happened.
std::vector<SlipGroup> group_by_kind(const std::vector<PracticeSlip>& slips);

// "kind: count (place; place; ...)" for one group.
std::string group_line(const SlipGroup& g);

// "    Итоги тренировки:", the total, a line per kind (or that there were none), and an
// empty line.
std::vector<std::string> summary_printout(const PracticeRecord& record);

// The summary screen (whole screen cleared, the kinds in a panel over columns 3..78, rows
// 4..21, a line each, cut to the panel), a wait for ENTER, then the printed block.
void show_practice_summary(Run& run, const PracticeRecord& record);

}  // namespace q4
