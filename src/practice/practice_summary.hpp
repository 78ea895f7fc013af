#pragma once
// The end of a practice run: how many slips of each kind the checker named, and where
// (case, equation and unknown, or point and body), with the student's conclusion, on
// screen pages and as a printed block.

#include <string>
#include <vector>

#include "data/run.hpp"
#include "practice/practice_record.hpp"

namespace q4 {

struct SlipGroup {
    std::string kind;
    // One per slip, in the order they happened; a slip that later checks found as well
    // names their kinds after its place.
    std::vector<std::string> places;
};

// The slips by kind, the kinds in the order each first happened.
std::vector<SlipGroup> group_by_kind(const std::vector<PracticeSlip>& slips);

// "kind: count (place; place; ...)" for one group.
std::string group_line(const SlipGroup& g);

// "    Итоги тренировки:", the total, a line per kind (or that there were none), and an
// empty line; the conclusion is printed where it was asked.
std::vector<std::string> summary_printout(const PracticeRecord& record);

// The rows of the summary's panel below the total: each kind wrapped to 72 characters,
// its further lines indented by two, then an empty row and the conclusion when it was
// asked. Nothing is cut.
std::vector<std::string> summary_rows(const PracticeRecord& record);

// The summary screens: the whole screen cleared, the total at column 5 of row 5 of a
// panel over columns 3..78, rows 4..21, then up to 14 of summary_rows from row 7; each
// page waits for ENTER, the page number beside the heading when there are several. Then
// the printed block.
void show_practice_summary(Run& run, const PracticeRecord& record);

}  // namespace q4
