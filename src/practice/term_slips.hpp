#pragma once
// The slips within one term of an equation: the projection or the moment of one force or
// couple (a unit value of an unknown, or a given load), recomputed with one perturbation
// at a time.

#include <vector>

#include "practice/slip.hpp"

namespace q4 {

// Adds to `out` one slip per perturbation of the term of `a` in frame f, each a copy of
// `base` with its kind (and arm, reason or point) and the value the term then has: the
// sign; the other axis, sin for cos (for an inclined force or axis), the whole force (when
// the force is neither along nor across the axis) in a projection; in a moment the arm
// as |dx|, |dy| or the distance (a spurious moment when the line of action passes through
// the point) or measured to each other point of the system (the force moved there), sin
// for cos of an inclined force and, with other_points, the moment about
// each other point of the system; the term left out; a couple in a projection.
void term_slips(const WorkingModel& m, const EquationFrame& f, const Acting& a, Slip base,
                bool other_points, std::vector<Slip>& out);

}  // namespace q4
