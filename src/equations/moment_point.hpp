#pragma once
// The point about which the moments of an equation were taken: one of the lettered points
// of its body system, or any other point given by its coordinates. The choice is not
// judged; it fixes the correct row of the equation.

#include "data/run.hpp"

namespace q4 {

// Equation e (1..9) of system s (1..7). In a full pass asks the point and stores it in
// MomentPointXY[e]; with FullRecheck false takes MomentPointXY[e] without asking. Then
// fills row e of the current case's correct matrix. Returns only with a point.
void moment_point_dialog(Run& run, int e, int s);

// The cells of the points of system s and the cell "Другая точка", cell k (1..n+1) red
// and the others cyan. The cells stand on rows 9..10 from column 15, seven columns each;
// where "Другая точка" would run past column 80 (eight points or more) it stands on rows
// 12..13 below the first cell. The window of the last cell stays open.
void moment_point_cells(TextScreen& t, const WorkingModel& m, int s, int k);

}  // namespace q4
