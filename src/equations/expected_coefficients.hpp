#pragma once
// The correct row of any equation the student declares: projections of system s on an
// axis, or moments of system s about a point, with the loads as the free term on the
// right-hand side. A typed number is accepted within an absolute 0.01.

#include "data/working_model.hpp"

namespace q4 {

inline constexpr double kCoefficientTolerance = 0.01;

// ExpectedE in case E, ExpectedF in case F.
Matrix& expected_of_case(WorkingModel& m);
const Matrix& expected_of_case(const WorkingModel& m);

// Row e (1..9) of the current case's matrix for the projections of system s (1..7) on the
// axis at theta radians (counter-clockwise from x to the right). Reads SystemUnitActions,
// so prepare_unit_actions has run for the case.
void projection_expectations(WorkingModel& m, int e, int s, double theta);

// Row e for the moments of system s about (xm, ym), model coordinates: every point of s
// with its own picture and its own angles. Columns of unknowns acting on no point are 0.
void moment_expectations(WorkingModel& m, int e, int s, double xm, double ym);

// The direction (radians) of the x axis (axis 1) or the y axis (axis 2) of axis picture
// 1..5; picture 5 takes AxesAngleA / AxesAngleB. Any other picture or axis fails loudly.
double axis_angle(const WorkingModel& m, int picture, int axis);

// |typed - correct| <= kCoefficientTolerance, in double precision.
bool number_accepted(double typed, double correct);

}  // namespace q4
