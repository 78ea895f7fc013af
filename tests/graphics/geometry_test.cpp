#include "graphics/geometry.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace q4 {
namespace {

TEST(Geometry, QuarterTurnsGiveExactZeroOffsets) {
    for (int d : {90, 270, -90, 450}) EXPECT_EQ(cos_deg(d), 0.0) << d;
    for (int d : {0, 180, -180, 360, 540}) EXPECT_EQ(sin_deg(d), 0.0) << d;
    EXPECT_EQ(cos_deg(180), -1.0);
    EXPECT_EQ(sin_deg(-90), -1.0);
    EXPECT_NEAR(cos_deg(60), 0.5, 1e-15);
    // 13 * cos 90 must not come out as a pixel to the left.
    EXPECT_EQ(trunc_px(13 * cos_deg(90) * 10000.0 / 4500.0), 0);
}

TEST(Geometry, TruncationGoesTowardsZeroAndKeepsExactWholeNumbers) {
    EXPECT_EQ(trunc_px(28.9), 28);
    EXPECT_EQ(trunc_px(-2.83), -2);
    EXPECT_EQ(trunc_px(-0.4), 0);
    EXPECT_EQ(trunc_px(4 * cos_deg(-300)), 2);  // 2 in exact arithmetic
    EXPECT_EQ(trunc_px(-4 * cos_deg(-300)), -2);
}

TEST(Geometry, RoundsHalvesToEven) {
    struct Case {
        double v;
        int r;
    };
    for (const Case c : {Case{3.5, 4}, {10.5, 10}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                         {2.4999, 2}, {2.5001, 3}, {-140.0, -140}, {0.0, 0}})
        EXPECT_EQ(round_half_even(c.v), c.r) << c.v;
}

TEST(Geometry, AnglesTruncateToWholeDegreesAndStayInRange) {
    EXPECT_EQ(trunc_degrees(200.7), 200);
    EXPECT_EQ(trunc_degrees(-30.9), -30);
    EXPECT_EQ(trunc_degrees(3.6e12 + 45), 45);
    EXPECT_EQ(trunc_degrees(std::numeric_limits<double>::infinity()), 0);
}

}  // namespace
}  // namespace q4
