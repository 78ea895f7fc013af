#include "reactions/reaction_angles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/raster_regions.hpp"
#include "platform/program_exit.hpp"
#include "reactions/picture_rules.hpp"
#include "reactions_run.hpp"

namespace q4 {
namespace {

using testing::text_at;

constexpr int kS = 6, kP = 3;

struct Answered {
    double a = 0, b = 0;
    int code = 0;  // after normalisation
    int lines = 0;
};

// The picture `code` at the point, its angles asked with the graphics screen open.
Answered answer(int code, const std::vector<std::string>& lines) {
    testing::ReactionsRun r(lines);
    WorkingModel& m = r.run.model;
    m.PointPicture.at(kS, kP) = code;
    r.console.graphics_open();
    enter_reaction_angles(r.run, kS, kP, code >= 29 ? 2 : 1);
    normalise_picture(m, kS, kP);
    EXPECT_EQ(r.frontend.keys_left(), 0u);
    return {m.PointAngleA.at(kS, kP), m.PointAngleB.at(kS, kP), m.PointPicture.at(kS, kP),
            r.lines_read()};
}

TEST(EnterReactionAngles, OneAngleAskedUntilWithinRange) {
    struct Case {
        std::vector<std::string> lines;
        double a;
        int code, lines_read;
    };
    const Case cases[] = {
        {{"360", "359.99999"}, 359.99999, 26, 2},
        {{"-0.000001"}, -0.000001, 26, 1},
        {{"-0.0001", "45"}, 45, 26, 2},
        {{"359.999991", "-0.00002", "37.9"}, 37.9, 26, 3},
        {{"90"}, 90, 3, 1},
        {{"90.0"}, 90, 3, 1},
        {{"9e1"}, 90, 3, 1},
        {{"  +90"}, 90, 3, 1},
        {{"", "abc", "90 ", "9,0", "1e39", "0"}, 0, 2, 6},
        {{"180."}, 180, 4, 1},
        {{".27e3"}, 270, 5, 1},
    };
    for (const Case& c : cases) {
        const Answered got = answer(26, c.lines);
        EXPECT_DOUBLE_EQ(got.a, c.a) << c.lines.front();
        EXPECT_EQ(got.code, c.code) << c.lines.front();
        EXPECT_EQ(got.lines, c.lines_read) << c.lines.front();
    }
}

TEST(EnterReactionAngles, TwoAnglesARefusedBAsksAAgain) {
    struct Case {
        int code;
        std::vector<std::string> lines;
        double a, b;
        int normalised, lines_read;
    };
    const Case cases[] = {
        {29, {"0", "90"}, 0, 90, 6, 2},
        {29, {"90", "0"}, 90, 0, 29, 2},
        {30, {"0", "270"}, 0, 270, 19, 2},
        {31, {"180", "90"}, 180, 90, 24, 2},
        {29, {"0", "360", "180", "270"}, 180, 270, 9, 4},
        {29, {"400", "30", "x", "30", "150"}, 30, 150, 29, 5},
    };
    for (const Case& c : cases) {
        const Answered got = answer(c.code, c.lines);
        EXPECT_DOUBLE_EQ(got.a, c.a) << c.lines.front();
        EXPECT_DOUBLE_EQ(got.b, c.b) << c.lines.front();
        EXPECT_EQ(got.code, c.normalised) << c.lines.front();
        EXPECT_EQ(got.lines, c.lines_read) << c.lines.front();
    }
}

TEST(EnterReactionAngles, EveryLineIsStoredAtOnceEvenWhenRefused) {
    struct Case {
        int count;
        std::vector<std::string> lines;
        double a, b;
    };
    // The script ends while the dialogue still asks, right after the last line.
    const Case cases[] = {
        {1, {"400"}, 400, 7},
        {1, {"400", "abc"}, 0, 7},
        {2, {"10", "-5"}, 10, -5},
        {2, {"10", "-5", ""}, 0, -5},
    };
    for (const Case& c : cases) {
        testing::ReactionsRun r(c.lines);
        WorkingModel& m = r.run.model;
        m.PointAngleA.at(kS, kP) = 7;
        m.PointAngleB.at(kS, kP) = 7;
        r.console.graphics_open();
        EXPECT_THROW(enter_reaction_angles(r.run, kS, kP, c.count), ProgramExit);
        EXPECT_DOUBLE_EQ(m.PointAngleA.at(kS, kP), c.a) << c.lines.back();
        EXPECT_DOUBLE_EQ(m.PointAngleB.at(kS, kP), c.b) << c.lines.back();
    }
}

TEST(EnterReactionAngles, PanelsOnTheTextScreenThenTheGraphicsResumedClear) {
    testing::ReactionsRun r({"0", "500", "0", "90"});
    Raster& raster = r.console.raster();
    r.console.graphics_open();
    raster.set_drawing_page(3);
    raster.bar(0, 0, 639, 199);
    enter_reaction_angles(r.run, kS, kP, 2);
    ASSERT_EQ(r.lines_read(), 4);

    for (int n = 1; n <= 4; ++n) ASSERT_FALSE(r.screen(n).raster) << "line " << n;
    const TextScreen& first = r.screen(1).text;
    EXPECT_TRUE(testing::area_attr(first, 23, 12, 56, 15, 0x3F));
    EXPECT_TRUE(testing::area_attr(first, 1, 1, 80, 11, 0x1E));
    EXPECT_TRUE(text_at(first, 27, 12, "Введите углы А и В (град.)", 0x3F));
    EXPECT_TRUE(text_at(first, 27, 13, "А = ", 0x3F));
    EXPECT_EQ(first.cursor_col(), 31);
    EXPECT_EQ(first.cursor_row(), 13);

    const TextScreen& b = r.screen(2).text;
    EXPECT_TRUE(text_at(b, 27, 13, "А = 0", 0x3F));
    EXPECT_TRUE(text_at(b, 27, 14, "B = ", 0x3F));

    // After the refused B the panel is drawn afresh and A is asked again.
    const TextScreen& again = r.screen(3).text;
    EXPECT_TRUE(text_at(again, 27, 13, "А =      ", 0x3F));
    EXPECT_TRUE(text_at(again, 27, 14, "         ", 0x3F));

    EXPECT_TRUE(r.console.graphics_active());
    EXPECT_EQ(testing::count_shown(raster, 3, {0, 0, 639, 199}, 0), 640 * 200);

    testing::ReactionsRun one({"45"});
    one.console.graphics_open();
    enter_reaction_angles(one.run, kS, kP, 1);
    const TextScreen& t = one.screen(1).text;
    EXPECT_TRUE(testing::area_attr(t, 25, 12, 54, 14, 0x3F));
    EXPECT_TRUE(testing::area_attr(t, 55, 12, 80, 14, 0x1E));
    EXPECT_TRUE(text_at(t, 29, 12, "Введите угол А (град.)", 0x3F));
    EXPECT_TRUE(text_at(t, 29, 13, "А = ", 0x3F));
}

}  // namespace
}  // namespace q4
