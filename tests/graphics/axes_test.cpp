#include "graphics/axes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster_regions.hpp"
#include "support/scripted_run.hpp"

namespace q4 {
namespace {

using testing::Rect;

constexpr int kRed = 4;

const Rect kCells[5] = {{0, 0, 160, 64}, {160, 0, 320, 64}, {320, 0, 480, 64},
                        {480, 0, 639, 64}, {160, 64, 480, 190}};
const Rect kEmptySides[2] = {{0, 64, 160, 190}, {480, 64, 639, 190}};

struct Choice {
    int result = 0;
    std::vector<Raster> seen;  // the screen at every line read
    TextScreen text;
};

Choice choose(std::vector<std::string> lines) {
    testing::ScriptedRun g(std::move(lines));
    Choice c;
    g.frontend.on_line = [&](const Raster& r) { c.seen.push_back(r); };
    c.result = choose_axis_picture(g.run);
    EXPECT_FALSE(g.console.graphics_active());
    EXPECT_EQ(g.frontend.keys_left(), 0u);
    c.text = g.run.text();
    return c;
}

TEST(ChooseAxisPicture, EnterMovesTheHighlightRoundAllFiveCellsOnlyTheCurrentRed) {
    const Choice c = choose({"", "", "", "", "", "y"});
    EXPECT_EQ(c.result, 1);
    ASSERT_EQ(c.seen.size(), 6u);
    for (std::size_t i = 0; i < c.seen.size(); ++i) {
        const int current = static_cast<int>(i % 5);
        const Raster& r = c.seen[i];
        SCOPED_TRACE("line " + std::to_string(i + 1));
        for (int k = 0; k < 5; ++k) {
            const int red = testing::count_shown(r, 0, kCells[k], kRed);
            if (k == current) {
                EXPECT_GT(red, 4000) << "cell " << k + 1;
                EXPECT_LE(testing::largest_patch(r, 0, kCells[k], 1), testing::kCharacterCell)
                    << "cell " << k + 1 << " is not red all over";
            } else {
                EXPECT_EQ(red, 0) << "cell " << k + 1;
            }
        }
        for (const Rect& side : kEmptySides) EXPECT_EQ(testing::count_shown(r, 0, side, kRed), 0);
        EXPECT_EQ(testing::count_shown(r, 0, {0, 190, 639, 199}, kRed), 0);
    }
}

TEST(ChooseAxisPicture, ReturnsTheCellAcceptedWithAnyFormOfY) {
    EXPECT_EQ(choose({"y"}).result, 1);
    EXPECT_EQ(choose({"", "", "", "", "Н"}).result, 5);
    EXPECT_EQ(choose({"", "Y"}).result, 2);
    EXPECT_EQ(choose({"", "", "н"}).result, 3);
    EXPECT_EQ(choose({"", "", "", "", "", "", "y"}).result, 2);
}

TEST(ChooseAxisPicture, OtherAnswersOnlyMoveTheHighlight) {
    const Choice c = choose({"n", "s", "r", "y ", "yy", "y"});
    EXPECT_EQ(c.result, 1);
    // The typed characters went to the text screen; the cursor is back at its corner.
    EXPECT_EQ(c.text.where_x(), 1);
    EXPECT_EQ(c.text.where_y(), 1);
}

TEST(DrawAxisFrame, GridAndKeyBar) {
    Raster r;
    draw_axis_frame(r);
    EXPECT_EQ(r.pixel(320, 30), 15);   // the top row is divided at 320 ...
    EXPECT_EQ(r.pixel(320, 100), 0);   // ... the lower row is not
    EXPECT_EQ(r.pixel(160, 150), 15);
    EXPECT_EQ(r.pixel(480, 150), 15);
    EXPECT_EQ(r.pixel(10, 199), 3);
    EXPECT_EQ(r.pixel(330, 199), 5);
    EXPECT_EQ(r.background(), 1);
}

}  // namespace
}  // namespace q4
