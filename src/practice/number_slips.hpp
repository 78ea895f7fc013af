#pragma once
// The likely slip behind a wrong coefficient or free term: the correct computation is
// redone with one perturbation at a time (a sign, sin for cos, the other axis, a lever
// arm, another moment point, a whole inclined force, a term left out or added, a load
// left out, of the wrong sign, of another body), and every perturbation that gives the
// typed number within the tolerance is a slip that fits. No dialogue here.

#include <vector>

#include "practice/slip.hpp"

namespace q4 {

// The correct number of column c (1..9 the unknowns, 10 the free term) in frame f.
double correct_number(const WorkingModel& m, const EquationFrame& f, int c);

// Every single perturbation of the computation of column c, with the number it gives
// (some may give the correct number; fitting_slips leaves those out).
std::vector<Slip> slip_candidates(const WorkingModel& m, const EquationFrame& f, int c);

// The slips that give `typed` within the tolerance and differ from the correct number by
// more than the tolerance, each named once; the arm to another point left out where
// moments about another point give the same number. Empty when none fits.
std::vector<Slip> fitting_slips(const WorkingModel& m, const EquationFrame& f, int c,
                                double typed);

}  // namespace q4
