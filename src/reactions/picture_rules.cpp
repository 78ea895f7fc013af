#include "reactions/picture_rules.hpp"

#include <algorithm>
#include <initializer_list>

#include "data/codes.hpp"
#include "graphics/placement.hpp"

namespace q4 {

namespace {

bool one_of(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The four axis directions a free picture can stand for; -1 when the angle is none of
// them. Only the exact values count: the student typed them.
int axis_index(double angle) {
    if (angle == 0) return 0;
    if (angle == 90) return 1;
    if (angle == 180) return 2;
    if (angle == 270) return 3;
    return -1;
}

// Pictures 29..31 stand for fixed pictures only with A on the x axis and B on the y axis:
// index 0..3 for (0, 90), (0, 270), (180, 90), (180, 270), else -1.
int axis_pair_index(double a, double b) {
    const int ia = axis_index(a), ib = axis_index(b);
    const bool a_on_x = ia == 0 || ia == 2;
    const bool b_on_y = ib == 1 || ib == 3;
    if (!a_on_x || !b_on_y) return -1;
    return (ia == 2 ? 2 : 0) + (ib == 3 ? 1 : 0);
}

}  // namespace

bool picture_fits_kind(int kind, int code) {
    switch (kind) {
        case kind::kAlongX: return one_of(code, {2, 4, kOneInclined});
        case kind::kAlongY: return one_of(code, {3, 5, kOneInclined});
        case kind::kHinge: return one_of(code, {6, 7, 8, 9, kTwoInclined});
        case kind::kSliderX:
            return one_of(code, {10, 12, 14, 16, kInclinedMinus, kInclinedPlus});
        case kind::kSliderY:
            return one_of(code, {11, 13, 15, 17, kInclinedMinus, kInclinedPlus});
        case kind::kClamp:
            return (code >= 18 && code <= 25) || code == kTwoInclinedPlus ||
                   code == kTwoInclinedMinus;
        case kind::kPushPlusX: return code == 2;
        case kind::kPushPlusY: return code == 3;
        case kind::kPushMinusX: return code == 4;
        case kind::kPushMinusY: return code == 5;
        default: return true;
    }
}

bool opposite_pictures(int c1, int c2) {
    static constexpr int kPairs[][2] = {{2, 4},   {3, 5},   {6, 9},   {7, 8},
                                        {10, 16}, {11, 17}, {12, 14}, {13, 15},
                                        {18, 25}, {19, 24}, {20, 23}, {21, 22},
                                        {26, 26}, {27, 28}, {29, 29}, {30, 31}};
    for (const auto& pair : kPairs)
        if ((c1 == pair[0] && c2 == pair[1]) || (c1 == pair[1] && c2 == pair[0])) return true;
    return false;
}

bool nested_systems(int a, int b) {
    // Row s lists the systems that contain system s or lie inside it.
    static constexpr int kNested[kSystemCount + 1][kSystemCount + 1] = {
        {},
        {0, 0, 0, 0, 1, 1, 1, 0},  // 1: 4, 5, 6
        {0, 0, 0, 0, 1, 1, 0, 1},  // 2: 4, 5, 7
        {0, 0, 0, 0, 1, 0, 1, 1},  // 3: 4, 6, 7
        {0, 1, 1, 1, 1, 1, 1, 1},  // 4: every system
        {0, 1, 1, 0, 1, 0, 0, 0},  // 5: 1, 2, 4
        {0, 1, 0, 1, 1, 0, 0, 0},  // 6: 1, 3, 4
        {0, 0, 1, 1, 1, 0, 0, 0},  // 7: 2, 3, 4
    };
    if (a < 1 || a > kSystemCount || b < 1 || b > kSystemCount) return false;
    return kNested[a][b] != 0 || kNested[b][a] != 0;
}

int normalised_code(int code, double a, double b) {
    // The fixed pictures by axis direction, in the order 0, 90, 180, 270 for one force and
    // (0, 90), (0, 270), (180, 90), (180, 270) for two.
    static constexpr int kOneForce[] = {2, 3, 4, 5};
    static constexpr int kForceMinus[] = {14, 15, 16, 17};
    static constexpr int kForcePlus[] = {10, 11, 12, 13};
    static constexpr int kTwoForces[] = {6, 7, 8, 9};
    static constexpr int kTwoPlus[] = {18, 19, 20, 21};
    static constexpr int kTwoMinus[] = {22, 23, 24, 25};
    const int* table = nullptr;
    switch (code) {
        case kOneInclined: table = kOneForce; break;
        case kInclinedMinus: table = kForceMinus; break;
        case kInclinedPlus: table = kForcePlus; break;
        case kTwoInclined: table = kTwoForces; break;
        case kTwoInclinedPlus: table = kTwoPlus; break;
        case kTwoInclinedMinus: table = kTwoMinus; break;
        default: return code;
    }
    const int index = free_angle_count(code) == 1 ? axis_index(a) : axis_pair_index(a, b);
    return index < 0 ? code : table[index];
}

void normalise_picture(WorkingModel& m, int s, int p) {
    int& code = m.PointPicture.at(s, p);
    code = normalised_code(code, m.PointAngleA.at(s, p), m.PointAngleB.at(s, p));
}

void component_names(int code, char letter, ComponentNames& names) {
    const std::string at(1, letter);
    auto set = [&](char first, char second, std::string third) {
        names[0] = first + at;
        names[1] = second + at;
        names[2] = std::move(third);
    };
    if ((code >= 2 && code <= 5) || code == kOneInclined)
        set('R', 'R', "O");
    else if ((code >= 6 && code <= 9) || code == kTwoInclined)
        set('X', 'Y', "O");
    else if ((code >= 10 && code <= 17) || code == kInclinedMinus || code == kInclinedPlus)
        set('R', 'R', "M" + at);
    else if ((code >= 18 && code <= 25) || code == kTwoInclinedPlus ||
             code == kTwoInclinedMinus)
        set('X', 'Y', "M" + at);
}

bool is_inner_point(const WorkingModel& m, int s, char letter) {
    for (int i = 1; i <= m.InnerCount.at(s); ++i)
        if (m.InnerLetter.at(s, i) == letter) return true;
    return false;
}

bool idle_constraint_end(OneSidedCase c, char letter) {
    if (c == OneSidedCase::E) return letter == 'F' || letter == 'N';
    return letter == 'E' || letter == 'K';
}

int scheme_page_of_item(const WorkingModel& m, int q) {
    return place_of_item(m, q) <= 4 ? 0 : 1;
}

}  // namespace q4
