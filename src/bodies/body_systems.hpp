#pragma once
// The seven body systems: the three bodies as loaded, the whole construction and the three
// pairs of bodies, with their points, loads and inner letters.

#include <string>

#include "data/working_model.hpp"

namespace q4 {

struct MergedPoint {
    char letter = 'O';
    int kind = 0;
    UnknownList unknowns{};
    Pair xy{};
};

struct MergedLoad {
    Pair xy{};
    Triple value{};
};

struct MergedSystem {
    int point_count = 0;
    Table1<MergedPoint, kSlotCount> points{};
    int load_count = 0;
    Table1<MergedLoad, kSlotCount> loads{};
    int inner_count = 0;
    Table1<char, kSlotCount> inner{};
};

// The merged system of systems a and b, whose rows must be complete.
MergedSystem merge_systems(const WorkingModel& m, int a, int b);

// Fills rows 4..7 and their names from rows 1..3; sets InnerCount of 1..3 to 0.
void build_systems(WorkingModel& m);

}  // namespace q4
