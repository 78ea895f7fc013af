#pragma once
// Practice: the diagrams are mended instead of the run ending. After the exam's error
// panels and schemes, the student answers the faulty points (those the checks marked
// red) again, and every check of the diagrams runs again, until they all pass.

#include <optional>
#include <string>
#include <vector>

#include "data/coach.hpp"
#include "data/run.hpp"
#include "practice/practice_record.hpp"

namespace q4 {

// After a failed check: a panel naming the red points (white on cyan from row 6, text
// from column 17 row 7, at most eight by name), each of them answered again (in the
// order of the entry; "r" asks the same point again), then the kinds, absent, nested and
// dismembering checks, again while any fails. Leaving with "n" ends the run. True when
// every check passes; false when no point is red (nothing to answer again). The answered
// points' slips in `record` are closed (forget_marks).
[[nodiscard]] bool mend_reactions(Run& run, PracticeRecord& record);

// The red points of the chosen systems, in the order of the entry.
std::vector<FaultyPoint> faulty_points(const WorkingModel& m);

// An error of the diagrams kept for the summary, by its kind and its point or points;
// when a point of it already has a slip of this case (an earlier check found the same
// answer wrong), the kind is only named beside that slip.
void note_reaction_slip(PracticeRecord& record, const WorkingModel& m, DiagramErrorKind kind,
                        const FaultyPoint& first, const std::optional<FaultyPoint>& second);

// The points answered again in case `case_letter`: their slips stay, their new answers
// count on their own.
void forget_marks(PracticeRecord& record, const std::vector<FaultyPoint>& points,
                  char case_letter);

}  // namespace q4
