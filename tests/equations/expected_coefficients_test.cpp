#include "equations/expected_coefficients.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "equations/unit_actions.hpp"

namespace q4 {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kDeg = kPiD / 180;

// A constructor rather than default member initialisers: GCC 12 at -O3 takes the vector
// of an array of aggregates for uninitialised (a false -Wmaybe-uninitialized).
struct Point {
    Point(double x_, double y_, int picture_, double a_ = 0, double b_ = 0,
          std::vector<int> unknowns_ = {1, 2, 3})
        : x(x_), y(y_), picture(picture_), a(a_), b(b_), unknowns(std::move(unknowns_)) {}
    double x, y;
    int picture;
    double a, b;
    std::vector<int> unknowns;
};

struct Load {
    double x, y, fx, fy, moment;
};

// System 1 alone chosen, with the given points and loads; unit actions prepared.
WorkingModel system_of(const std::vector<Point>& points, const std::vector<Load>& loads = {}) {
    WorkingModel m;
    m.ChosenCount = 1;
    m.ChosenSystem.at(1) = 1;
    m.PointCount.at(1) = static_cast<int>(points.size());
    for (int i = 1; i <= m.PointCount.at(1); ++i) {
        const Point& p = points.at(static_cast<std::size_t>(i - 1));
        m.PointXY.at(1, i) = Pair{};
        m.PointXY.at(1, i).at(1) = p.x;
        m.PointXY.at(1, i).at(2) = p.y;
        m.PointPicture.at(1, i) = p.picture;
        m.PointAngleA.at(1, i) = p.a;
        m.PointAngleB.at(1, i) = p.b;
        m.PointUnknowns.at(1, i).at(1) = static_cast<int>(p.unknowns.size());
        for (std::size_t j = 0; j < p.unknowns.size(); ++j)
            m.PointUnknowns.at(1, i).at(static_cast<int>(j) + 2) = p.unknowns[j];
    }
    m.LoadCount.at(1) = static_cast<int>(loads.size());
    for (int k = 1; k <= m.LoadCount.at(1); ++k) {
        const Load& l = loads.at(static_cast<std::size_t>(k - 1));
        m.LoadXY.at(1, k).at(1) = l.x;
        m.LoadXY.at(1, k).at(2) = l.y;
        m.LoadValue.at(1, k).at(1) = l.fx;
        m.LoadValue.at(1, k).at(2) = l.fy;
        m.LoadValue.at(1, k).at(3) = l.moment;
    }
    prepare_unit_actions(m);
    return m;
}

// One point at (2, 3) carrying unknowns 1..3 of its picture.
TEST(ExpectedCoefficients, MomentsOfOnePoint) {
    struct Case {
        std::string what;
        Point point;
        double xm, ym;
        std::vector<double> want;  // columns 1..3
    };
    const Case cases[] = {
        {"no reaction", {2, 3, 1}, 0, 0, {0, 0, 0}},
        {"force to the right", {2, 3, 2}, 0, 0, {-3, 0, 0}},
        {"force upwards", {2, 3, 3}, 0, 0, {2, 0, 0}},
        {"force and couple", {2, 3, 10}, 0, 0, {-3, 1, 0}},
        {"couple elsewhere", {2, 3, 10}, 5, -7, {-10, 1, 0}},
        {"down, clockwise", {2, 3, 17}, 0, 0, {-2, -1, 0}},
        {"through the point along x", {2, 3, 2}, 9, 3, {0, 0, 0}},
        {"through the point along y", {2, 3, 3}, 2, -5, {0, 0, 0}},
        {"inclined through the point", {2, 3, 26, 45}, 0, 1, {0, 0, 0}},
        {"three unknowns", {2, 3, 25}, 1, 1, {2, -1, -1}},
    };
    for (const Case& c : cases) {
        WorkingModel m = system_of({c.point});
        moment_expectations(m, 4, 1, c.xm, c.ym);
        for (int u = 1; u <= 3; ++u)
            EXPECT_NEAR(m.ExpectedE.at(4, u), c.want.at(static_cast<std::size_t>(u - 1)), 1e-12)
                << c.what << ", column " << u;
        for (int u = 4; u <= 10; ++u) EXPECT_EQ(m.ExpectedE.at(4, u), 0) << c.what << ", " << u;
    }
}

TEST(ExpectedCoefficients, ProjectionsOnTheAxesOfThePictures) {
    const double cos30 = std::cos(30 * kDeg);
    struct Case {
        std::string what;
        Point point;
        int picture, axis;
        std::vector<double> want;  // columns 1..3
    };
    const Case cases[] = {
        {"26 at 30 on x of 1", {2, 3, 26, 30}, 1, 1, {cos30, 0, 0}},
        {"26 at 30 on x of 3", {2, 3, 26, 30}, 3, 1, {-cos30, 0, 0}},
        {"26 at 30 on y of 2", {2, 3, 26, 30}, 2, 2, {-0.5, 0, 0}},
        {"up on y of 1", {2, 3, 3}, 1, 2, {1, 0, 0}},
        {"up on y of 4", {2, 3, 3}, 4, 2, {-1, 0, 0}},
        {"couple projects to nothing", {2, 3, 10}, 4, 1, {-1, 0, 0}},
        {"left, down and couple on x of 1", {2, 3, 25}, 1, 1, {-1, 0, 0}},
        {"29 on y of 1", {2, 3, 29, 30, 120}, 1, 2, {0.5, std::sin(120 * kDeg), 0}},
        {"to the right on x of 5", {2, 3, 2}, 5, 1, {cos30, 0, 0}},
        {"upwards on y of 5", {2, 3, 3}, 5, 2, {std::sin(120 * kDeg), 0, 0}},
    };
    for (const Case& c : cases) {
        WorkingModel m = system_of({c.point});
        m.AxesAngleA = 30 * kDeg;
        m.AxesAngleB = 120 * kDeg;
        projection_expectations(m, 2, 1, axis_angle(m, c.picture, c.axis));
        for (int u = 1; u <= 3; ++u)
            EXPECT_NEAR(m.ExpectedE.at(2, u), c.want.at(static_cast<std::size_t>(u - 1)), 1e-12)
                << c.what << ", column " << u;
        EXPECT_EQ(m.ExpectedE.at(2, 10), 0) << c.what;
        EXPECT_FALSE(std::signbit(m.ExpectedE.at(2, 10))) << c.what << ": free term -0";
    }
}

TEST(ExpectedCoefficients, LoadsGoToTheRightHandSide) {
    const Load down{4, 0, 0, -10, 0};
    struct Case {
        std::string what;
        std::vector<Load> loads;
        bool moments;
        int picture, axis;  // projections
        double want;
    };
    const Case cases[] = {
        {"moments about (0, 0)", {down}, true, 0, 0, 40},
        {"projection on y of 1", {down}, false, 1, 2, 10},
        {"projection on y of 2", {down}, false, 2, 2, -10},
        {"projection on x of 1", {down}, false, 1, 1, 0},
        {"a couple and a force", {down, {0, 2, 3, 0, 5}}, true, 0, 0, 41},
        {"the couple projects to nothing", {down, {0, 2, 3, 0, 5}}, false, 3, 1, 3},
    };
    for (const Case& c : cases) {
        WorkingModel m = system_of({{2, 3, 6}}, c.loads);
        if (c.moments)
            moment_expectations(m, 9, 1, 0, 0);
        else
            projection_expectations(m, 9, 1, axis_angle(m, c.picture, c.axis));
        EXPECT_NEAR(m.ExpectedE.at(9, 10), c.want, 1e-12) << c.what;
    }
}

TEST(ExpectedCoefficients, InclinedPointsUseTheirOwnAngles) {
    // The idle one-sided reaction (index 10) at the third point has no column and must not
    // disturb the free term.
    WorkingModel m =
        system_of({{2, 0, 26, 30, 0, {1}}, {0, 3, 26, 135, 0, {2}}, {5, 5, 2, 0, 0, {10}}},
                  {{1, 1, 0, 0, 4}});
    // Moments read the pictures, not the prepared unit actions.
    m.SystemUnitActions.at(1).fill(UnitAction{9, 9, 9});
    moment_expectations(m, 1, 1, 0, 0);
    EXPECT_NEAR(m.ExpectedE.at(1, 1), 2 * std::sin(30 * kDeg), 1e-12);
    EXPECT_NEAR(m.ExpectedE.at(1, 2), -3 * std::cos(135 * kDeg), 1e-12);
    EXPECT_EQ(m.ExpectedE.at(1, 10), -4);
}

TEST(ExpectedCoefficients, RowsOfTheCurrentCaseAreSetNotAdded) {
    WorkingModel m = system_of({{2, 3, 6}}, {{4, 0, 0, -10, 0}});
    m.CaseLetter = OneSidedCase::F;
    m.ExpectedF.row(3).fill(5);
    moment_expectations(m, 3, 1, 0, 0);
    moment_expectations(m, 3, 1, 0, 0);
    EXPECT_EQ(m.ExpectedF.at(3, 1), -3);
    EXPECT_EQ(m.ExpectedF.at(3, 2), 2);
    EXPECT_EQ(m.ExpectedF.at(3, 5), 0);
    EXPECT_EQ(m.ExpectedF.at(3, 10), 40);
    m.ExpectedF.row(4).fill(5);
    projection_expectations(m, 4, 1, 0);
    EXPECT_EQ(m.ExpectedF.at(4, 1), 1);
    EXPECT_EQ(m.ExpectedF.at(4, 5), 0);
    EXPECT_EQ(m.ExpectedE, Matrix{});
    EXPECT_EQ(&expected_of_case(m), &m.ExpectedF);
    m.CaseLetter = OneSidedCase::E;
    EXPECT_EQ(&expected_of_case(std::as_const(m)), &m.ExpectedE);
}

TEST(ExpectedCoefficients, AxisAngles) {
    WorkingModel m;
    m.AxesAngleA = 0.25;
    m.AxesAngleB = 2.5;
    struct Case {
        int picture;
        double x, y;
    };
    const Case cases[] = {{1, 0, kPiD / 2},
                          {2, 0, 3 * kPiD / 2},
                          {3, kPiD, kPiD / 2},
                          {4, kPiD, 3 * kPiD / 2},
                          {5, 0.25, 2.5}};
    for (const Case& c : cases) {
        EXPECT_NEAR(axis_angle(m, c.picture, 1), c.x, 1e-15) << c.picture;
        EXPECT_NEAR(axis_angle(m, c.picture, 2), c.y, 1e-15) << c.picture;
    }
    EXPECT_THROW(axis_angle(m, 0, 1), std::out_of_range);
    EXPECT_THROW(axis_angle(m, 6, 2), std::out_of_range);
    EXPECT_THROW(axis_angle(m, 1, 3), std::out_of_range);
}

TEST(ExpectedCoefficients, NumberAccepted) {
    struct Case {
        double typed, correct;
        bool accepted;
    };
    const Case cases[] = {
        {0.866, 0.8660254, true}, {0.85, 0.8660254, false}, {-0.866, 0.866, false},
        {5.004, 5, true},         {5.02, 5, false},         {4.991, 5, true},
        {-40, -40.0099, true},    {0, 0.011, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(number_accepted(c.typed, c.correct), c.accepted)
            << c.typed << " vs " << c.correct;
}

}  // namespace
}  // namespace q4
