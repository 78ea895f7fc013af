#pragma once
// Practice: the diagrams are mended instead of the run ending. After the exam's error
// panels and schemes, the student answers the faulty points (those the checks marked
// red) again, and every check of the diagrams runs again, until they all pass.

#include <string>
#include <vector>

#include "data/run.hpp"
#include "reactions/reaction_error.hpp"

namespace q4 {

// While StepOk or DismemberOk is false: a panel naming the red points (white on cyan
// from row 6, text from column 17 row 7, at most eight by name), each of them
// answered again (in the order of the entry; "r" asks the same point again), then the
// kinds, absent, nested and dismembering checks. Leaving with "n" ends the run. Returns
// with both flags true.
void mend_reactions(Run& run);

// The red points of the chosen systems, in the order of the entry.
std::vector<FaultyPoint> faulty_points(const WorkingModel& m);

// Practice: an error of the diagrams kept for the summary, by its kind (from the
// error's own lines) and its point or points.
void note_reaction_slip(Run& run, const ReactionError& error);

}  // namespace q4
