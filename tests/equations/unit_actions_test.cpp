#include "equations/unit_actions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace q4 {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;

void expect_actions(const PictureActions& got, const std::vector<UnitAction>& want, int code) {
    ASSERT_EQ(got.n, static_cast<int>(want.size())) << "picture " << code;
    for (std::size_t j = 0; j < want.size(); ++j) {
        EXPECT_NEAR(got.action.at(j).fx, want[j].fx, 1e-12)
            << "picture " << code << " action " << j + 1;
        EXPECT_NEAR(got.action.at(j).fy, want[j].fy, 1e-12)
            << "picture " << code << " action " << j + 1;
        EXPECT_EQ(got.action.at(j).m, want[j].m) << "picture " << code << " action " << j + 1;
    }
}

TEST(UnitActions, PicturesGiveTheirDirections) {
    const double a = 30 * kDeg, b = 120 * kDeg;
    const UnitAction atA{std::cos(a), std::sin(a), 0}, atB{std::cos(b), std::sin(b), 0};
    struct Case {
        int code;
        std::vector<UnitAction> want;
    };
    const Case cases[] = {
        {1, {}},
        {2, {{1, 0, 0}}},
        {5, {{0, -1, 0}}},
        {8, {{-1, 0, 0}, {0, 1, 0}}},
        {13, {{0, -1, 0}, {0, 0, 1}}},
        {16, {{-1, 0, 0}, {0, 0, -1}}},
        {19, {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
        {24, {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
        {25, {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}},
        {26, {atA}},
        {27, {atA, {0, 0, -1}}},
        {28, {atA, {0, 0, 1}}},
        {29, {atA, atB}},
        {30, {atA, atB, {0, 0, 1}}},
        {31, {atA, atB, {0, 0, -1}}},
        {0, {}},
        {32, {}},
    };
    for (const Case& c : cases)
        expect_actions(unit_actions_of_picture(c.code, a, b), c.want, c.code);
    // Pictures along the axes ignore the angles.
    expect_actions(unit_actions_of_picture(6, a, b), {{1, 0, 0}, {0, 1, 0}}, 6);
}

TEST(UnitActions, DegreesToRadians) {
    EXPECT_NEAR(radians_of_degrees(30), 30 * kDeg, 1e-15);
    EXPECT_NEAR(radians_of_degrees(-400), -400 * kDeg, 1e-14);
    EXPECT_EQ(radians_of_degrees(0), 0);
}

// Two chosen systems; system 3 is left out of the choice and must stay as it was.
WorkingModel two_systems() {
    WorkingModel m;
    m.ChosenCount = 2;
    m.ChosenSystem.at(1) = 2;
    m.ChosenSystem.at(2) = 1;
    m.PointCount.at(1) = 2;
    m.PointPicture.at(1, 1) = 29;  // hinge, inclined forces on unknowns 1 and 2
    m.PointAngleA.at(1, 1) = 30;
    m.PointAngleB.at(1, 1) = 120;
    m.PointUnknowns.at(1, 1) = UnknownList{};
    m.PointUnknowns.at(1, 1).at(1) = 2;
    m.PointUnknowns.at(1, 1).at(2) = 1;
    m.PointUnknowns.at(1, 1).at(3) = 2;
    m.PointPicture.at(1, 2) = 2;  // the idle one-sided reaction: no column
    m.PointUnknowns.at(1, 2).at(1) = 1;
    m.PointUnknowns.at(1, 2).at(2) = 10;
    m.PointCount.at(2) = 1;
    m.PointPicture.at(2, 1) = 26;
    m.PointAngleA.at(2, 1) = -45;
    m.PointUnknowns.at(2, 1).at(1) = 1;
    m.PointUnknowns.at(2, 1).at(2) = 9;
    return m;
}

TEST(UnitActions, PrepareFillsTheChosenSystems) {
    WorkingModel m = two_systems();
    const UnitAction stale{7, 7, 7};
    m.SystemUnitActions.at(1).at(5) = stale;  // from an earlier case
    m.SystemUnitActions.at(3).at(5) = stale;
    prepare_unit_actions(m);

    const auto& one = m.SystemUnitActions.at(1);
    EXPECT_NEAR(one.at(1).fx, std::cos(30 * kDeg), 1e-12);
    EXPECT_NEAR(one.at(1).fy, 0.5, 1e-12);
    EXPECT_NEAR(one.at(2).fx, -0.5, 1e-12);
    EXPECT_NEAR(one.at(2).fy, std::sin(120 * kDeg), 1e-12);
    EXPECT_EQ(one.at(5), UnitAction{});
    EXPECT_EQ(one.at(9), UnitAction{});
    const auto& two = m.SystemUnitActions.at(2);
    EXPECT_NEAR(two.at(9).fx, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(two.at(9).fy, -std::sqrt(0.5), 1e-12);
    for (int u = 1; u <= 8; ++u) EXPECT_EQ(two.at(u), UnitAction{}) << u;
    EXPECT_EQ(m.SystemUnitActions.at(3).at(5), stale);
}

}  // namespace
}  // namespace q4
