#include "reactions/reaction_error.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "check_run.hpp"
#include "graphics/placement.hpp"
#include "platform/page_png.hpp"
#include "reactions/reaction_checks.hpp"
#include "reactions/recent_reactions.hpp"

namespace q4 {
namespace {

using testing::CheckRun;

// The inside of a band of the reactions column, clear of the page frame drawn over it.
struct Inside {
    int top, bottom;
};
constexpr Inside kBand1{14, 71};
constexpr Inside kBand2{76, 135};

// Whether the band on `page` shows exactly what draw_reaction_slot draws for the answer.
::testing::AssertionResult band_shows(const Raster& r, int page, int slot, Inside in, int code,
                                      char letter, const ComponentNames& names) {
    Raster want;
    draw_reaction_slot(want, slot, code, 0, 0, letter, 15, names);
    for (int y = in.top; y <= in.bottom; ++y)
        for (int x = 483; x <= 636; ++x)
            if (r.pixel(page, x, y) != want.pixel(0, x, y))
                return ::testing::AssertionFailure()
                       << "page " << page << " differs at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

// The colour of the answer at a point on its horizontal arrow, dx pixels from the point
// (10 to the right for the pictures along +x, -10 for those along -x).
int arrow_colour(CheckRun& r, int item, char letter, int dx = 10) {
    WorkingModel& m = r.model();
    const int s = m.ChosenSystem.at(item);
    Raster scratch;
    const PixelPoint o = place_origin(scratch, m, place_of_item(m, item));
    const PixelPoint p = point_pixel(m, o, s, r.point(s, letter));
    return r.sr.console.raster().pixel(scratch.drawing_page(), p.x + dx, p.y);
}

TEST(ReactionErrorDisplay, FaultyAnswersInTheTopBandsAndEveryAnswerOnTheScheme) {
    CheckRun r({2, 7}, 2);
    r.answer(7, 'C', 6);  // body 2 shows 9
    r.nested();
    ASSERT_EQ(r.lines_read(), 2);
    EXPECT_FALSE(r.sr.console.graphics_active());

    const Raster& g = r.sr.console.raster();
    // Both systems on page 0: the body's answer on top, the pair's below it.
    EXPECT_TRUE(band_shows(g, 0, 1, kBand1, 9, 'C', {"XC", "YC", "O"}));
    EXPECT_TRUE(band_shows(g, 0, 2, kBand2, 6, 'C', {"XC", "YC", "O"}));
    // The blinking ends with the first point yellow and the second in its red.
    EXPECT_EQ(arrow_colour(r, 1, 'C', -10), 14);
    EXPECT_EQ(arrow_colour(r, 2, 'C'), 12);
    // Every other answer is drawn, up to the last point of the last system.
    EXPECT_EQ(arrow_colour(r, 1, 'D'), 10);
    EXPECT_EQ(arrow_colour(r, 2, 'B'), 10);

    if (const char* dir = std::getenv("Q4_REACTION_PNG"))
        write_page_png(g, 0, std::filesystem::path(dir) / "nested_error_page0.png");
}

TEST(ReactionErrorDisplay, PointsOnDifferentPagesEachTakeTheTopBand) {
    // Places 2, 3, 4, 6, 7: body 2 is on page 0, bodies 2 + 3 on page 1.
    CheckRun r({1, 2, 3, 5, 7}, 3);
    r.answer(7, 'C', 6);
    r.nested();
    EXPECT_EQ(r.lines_read(), 3);  // the panel and both scheme pages
    EXPECT_FALSE(r.step_ok);

    const Raster& g = r.sr.console.raster();
    EXPECT_TRUE(band_shows(g, 0, 1, kBand1, 9, 'C', {"XC", "YC", "O"}));
    EXPECT_TRUE(band_shows(g, 1, 1, kBand1, 6, 'C', {"XC", "YC", "O"}));
    for (int page : {0, 1})
        for (int y = kBand2.top; y <= kBand2.bottom; ++y)
            ASSERT_NE(g.pixel(page, 560, y), 6) << "band 2 of page " << page << " stays empty";
    EXPECT_EQ(arrow_colour(r, 5, 'C'), 12);
    EXPECT_EQ(arrow_colour(r, 5, 'B'), 10);

    if (const char* dir = std::getenv("Q4_REACTION_PNG"))
        write_page_png(g, 1, std::filesystem::path(dir) / "nested_error_page1.png");
}

TEST(ReactionErrorDisplay, SinglePointErrorLeavesTheSecondBandEmpty) {
    CheckRun r({1, 2, 3}, 2);
    r.answer(3, 'B', 1);
    r.kinds();
    const Raster& g = r.sr.console.raster();
    EXPECT_TRUE(band_shows(g, 0, 1, kBand1, 1, 'B', {"", "", ""}));
    EXPECT_NE(g.pixel(0, 560, 100), 6);
    EXPECT_EQ(r.model().ProgressSystem, 3);
    EXPECT_EQ(r.model().ProgressPoint, 4);
}

}  // namespace
}  // namespace q4
