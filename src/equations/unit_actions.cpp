#include "equations/unit_actions.hpp"

#include <cmath>

#include "data/codes.hpp"

namespace q4 {

namespace {

constexpr UnitAction kRight{1, 0, 0};
constexpr UnitAction kUp{0, 1, 0};
constexpr UnitAction kLeft{-1, 0, 0};
constexpr UnitAction kDown{0, -1, 0};
constexpr UnitAction kTurnPlus{0, 0, 1};    // counter-clockwise couple
constexpr UnitAction kTurnMinus{0, 0, -1};  // clockwise couple

// Pictures 1..25, whose directions lie along the axes, in catalogue order.
const std::array<PictureActions, 25> kAxisPictures{{
    {0, {}},
    {1, {kRight}},
    {1, {kUp}},
    {1, {kLeft}},
    {1, {kDown}},
    {2, {kRight, kUp}},
    {2, {kRight, kDown}},
    {2, {kLeft, kUp}},
    {2, {kLeft, kDown}},
    {2, {kRight, kTurnPlus}},
    {2, {kUp, kTurnPlus}},
    {2, {kLeft, kTurnPlus}},
    {2, {kDown, kTurnPlus}},
    {2, {kRight, kTurnMinus}},
    {2, {kUp, kTurnMinus}},
    {2, {kLeft, kTurnMinus}},
    {2, {kDown, kTurnMinus}},
    {3, {kRight, kUp, kTurnPlus}},
    {3, {kRight, kDown, kTurnPlus}},
    {3, {kLeft, kUp, kTurnPlus}},
    {3, {kLeft, kDown, kTurnPlus}},
    {3, {kRight, kUp, kTurnMinus}},
    {3, {kRight, kDown, kTurnMinus}},
    {3, {kLeft, kUp, kTurnMinus}},
    {3, {kLeft, kDown, kTurnMinus}},
}};

UnitAction along(long double angle) {
    return {static_cast<double>(std::cos(angle)), static_cast<double>(std::sin(angle)), 0};
}

}  // namespace

double radians_of_degrees(double degrees) {
    return static_cast<double>(static_cast<long double>(degrees) * kPi / 180);
}

PictureActions unit_actions_of_picture(int code, double a, double b) {
    if (code < kNoReaction || code > kPictureCount) return {};
    if (code < kOneInclined) return kAxisPictures.at(static_cast<std::size_t>(code - 1));
    const UnitAction first = along(a);
    switch (code) {
        case kOneInclined: return {1, {first}};
        case kInclinedMinus: return {2, {first, kTurnMinus}};
        case kInclinedPlus: return {2, {first, kTurnPlus}};
        case kTwoInclined: return {2, {first, along(b)}};
        case kTwoInclinedPlus: return {3, {first, along(b), kTurnPlus}};
        default: return {3, {first, along(b), kTurnMinus}};
    }
}

PictureActions point_actions(const WorkingModel& m, int s, int i) {
    return unit_actions_of_picture(m.PointPicture.at(s, i),
                                   radians_of_degrees(m.PointAngleA.at(s, i)),
                                   radians_of_degrees(m.PointAngleB.at(s, i)));
}

int action_unknown(const WorkingModel& m, int s, int i, int j) {
    const int u = m.PointUnknowns.at(s, i).at(j + 1);
    return u >= 1 && u <= kUnknownColumns ? u : 0;
}

void prepare_unit_actions(WorkingModel& m) {
    for (int p = 1; p <= m.ChosenCount; ++p)
        m.SystemUnitActions.at(m.ChosenSystem.at(p)).fill(UnitAction{});
    for (int p = 1; p <= m.ChosenCount; ++p) {
        const int s = m.ChosenSystem.at(p);
        for (int i = 1; i <= m.PointCount.at(s); ++i) {
            const PictureActions a = point_actions(m, s, i);
            for (int j = 1; j <= a.n; ++j) {
                // The idle one-sided reaction has no column and no entry here.
                const int u = action_unknown(m, s, i, j);
                if (u != 0)
                    m.SystemUnitActions.at(s).at(u) = a.action.at(static_cast<std::size_t>(j - 1));
            }
        }
    }
}

}  // namespace q4
