#pragma once
// What a unit value of each unknown does to a system, read from the student's own
// pictures: the positive directions his diagram assumed at every point.

#include <array>

#include "data/working_model.hpp"

namespace q4 {

inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Degrees (as the student types them, counter-clockwise from x) to radians, the product
// taken in extended precision.
double radians_of_degrees(double degrees);

struct PictureActions {
    int n = 0;                           // 0..3 unknowns act at the point
    std::array<UnitAction, 3> action{};  // action[j - 1] belongs to PointUnknowns[j + 1]
};

// The actions of picture `code` (1..31); a and b are the free angles in radians, read only
// by codes 26..31. Codes outside 1..31 act as picture 1.
PictureActions unit_actions_of_picture(int code, double a, double b);

// The actions of point i of system s: its picture with its own angles PointAngleA/B
// (degrees).
PictureActions point_actions(const WorkingModel& m, int s, int i);

// The unknown that action j (1..3) of point i of system s belongs to, or 0 when that
// entry names no column of the system (0, or the idle one-sided reaction 10).
int action_unknown(const WorkingModel& m, int s, int i, int j);

// Fills SystemUnitActions of every chosen system from its pictures and angles; the
// unknowns that act on no point of a chosen system are (0, 0, 0). Other systems are left.
void prepare_unit_actions(WorkingModel& m);

}  // namespace q4
