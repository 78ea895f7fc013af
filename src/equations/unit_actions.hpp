#pragma once
// What a unit value of each unknown does to a system, read from the student's own
// pictures: the positive directions his diagram assumed at every point.

#include <array>

#include "data/working_model.hpp"

namespace q4 {

struct PictureActions {
    int n = 0;                           // 0..3 unknowns act at the point
    std::array<UnitAction, 3> action{};  // action[j - 1] belongs to PointUnknowns[j + 1]
};

// The actions of picture `code` (1..31); a and b are the free angles in radians, read only
// by codes 26..31. Codes outside 1..31 act as picture 1.
PictureActions unit_actions_of_picture(int code, double a, double b);

// Fills SystemUnitActions of every chosen system from its pictures and angles.
void prepare_unit_actions(WorkingModel& m);

}  // namespace q4
