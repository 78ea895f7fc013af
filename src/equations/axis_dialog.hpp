#pragma once
// The direction of the axes of a projection equation, marked on the axis pictures; for
// the inclined picture 5 the two angles are typed. The choice is not judged; it fixes the
// axis on which the correct row is projected.

#include "data/run.hpp"

namespace q4 {

inline constexpr int kAxisOx = 1;
inline constexpr int kAxisOy = 2;

// Equation e (1..9) of system s (1..7), projections on Ox (axis 1) or Oy (axis 2). While
// FullRecheck and AskAxes are both true: the introduction, the picture, the angles of
// picture 5 (AxesAngleA, AxesAngleB in radians, any value), and the question whose answer
// y clears AskAxes and gives every EquationAxes entry this picture; EquationAxes[e] is
// the picture in any case. Otherwise EquationAxes[e] is used without asking. Then fills
// row e of the current case's correct matrix.
void axis_dialog(Run& run, int e, int s, int axis);

}  // namespace q4
