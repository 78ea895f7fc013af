#include "graphics/reaction_schemes.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/placement.hpp"
#include "graphics/scheme_drawing.hpp"
#include "graphics/symbols.hpp"
#include "support/scripted_run.hpp"
#include "variant1_fixture.hpp"

namespace q4 {
namespace {

// Variant 1 in the reactions layout, bodies 1, 2, 3 chosen, every point answered with a
// force along +x in light green; point E of body 2 is marked light red.
WorkingModel answered_model() {
    WorkingModel m = testing::variant1_model();
    testing::choose(m, {1, 2, 3});
    m.SchemeLayout = SchemeMode::Reactions;
    for (int s = 1; s <= 3; ++s)
        for (int p = 1; p <= m.PointCount.at(s); ++p) {
            m.PointPicture.at(s, p) = 2;
            m.PointColour.at(s, p) = 10;
        }
    m.PointColour.at(2, 2) = 12;
    return m;
}

// The scheme pages with the symbols of the listed (item, point) pairs drawn by hand.
Raster expected_schemes(const WorkingModel& m, const std::vector<std::pair<int, int>>& shown) {
    Raster r;
    draw_scheme_pages(r, m);
    for (auto [k, p] : shown) {
        const int s = m.ChosenSystem.at(k);
        const PixelPoint px = point_pixel(m, place_origin(r, m, place_of_item(m, k)), s, p);
        const int code = m.PointPicture.at(s, p);
        const bool free = code >= 26;
        draw_reaction_symbol(r, code, px.x, px.y, 13, free ? int(m.PointAngleA.at(s, p)) : 0,
                             free ? int(m.PointAngleB.at(s, p)) : 0, m.PointColour.at(s, p), 150,
                             30, 12, free ? '-' : '+', " ", " ", " ");
    }
    return r;
}

TEST(DrawReactionSchemes, ShowsThePointsAnsweredSoFar) {
    WorkingModel m = answered_model();
    m.PointPicture.at(1, 3) = 29;
    m.PointAngleA.at(1, 3) = 30.7;
    m.PointAngleB.at(1, 3) = 200.2;
    struct Case {
        int system, point;
        std::vector<std::pair<int, int>> shown;
    };
    const Case cases[] = {
        {0, 0, {}},
        {1, 0, {}},  // the current system shows no reactions yet
        {2, 0, {{1, 1}, {1, 2}, {1, 3}}},
        {2, 1, {{1, 1}, {1, 2}, {1, 3}, {2, 1}}},
        {3, 4, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}},
    };
    for (const Case& c : cases) {
        m.ProgressSystem = c.system;
        m.ProgressPoint = c.point;
        Raster r;
        draw_reaction_schemes(r, m, m.PointColour);
        EXPECT_EQ(r.page(0), expected_schemes(m, c.shown).page(0))
            << "progress " << c.system << ", " << c.point;
    }
}

TEST(DrawReactionSchemes, DrawsInTheColoursPassedIn) {
    WorkingModel m = answered_model();
    m.ProgressSystem = 1;
    m.ProgressPoint = 1;
    PointColours colours{};
    colours.fill(13);
    Raster r;
    draw_reaction_schemes(r, m, colours);
    // Point A of body 1 in place 2: (440, 80); the arrow's tip 28 pixels right.
    EXPECT_EQ(r.pixel(0, 468, 80), 13);
}

// Item 1 point 1 is A of body 1 at (440, 80); item 2 point 2 is E of body 2 at (60, 147).
constexpr PixelPoint kTip1{468, 80};
constexpr PixelPoint kTip2{88, 147};

struct Blink {
    std::vector<int> tip1, tip2;  // colours at every delay
    int key_tests = 0;
    int final1 = 0, final2 = 0;
};

Blink blink(std::int64_t key_at, int item_2, int point_2) {
    testing::ScriptedRun g({"x"});
    g.run.model = answered_model();
    g.frontend.keys_from_ms = key_at;
    Blink b;
    g.frontend.on_delay = [&](const Raster& r, std::int64_t) {
        b.tip1.push_back(r.pixel(0, kTip1.x, kTip1.y));
        b.tip2.push_back(r.pixel(0, kTip2.x, kTip2.y));
    };
    g.console.graphics_open();
    draw_scheme_pages(g.console.raster(), g.run.model);
    blink_points(g.run, g.run.model.PointColour, 1, 1, item_2, point_2);
    b.key_tests = g.frontend.key_tests;
    b.final1 = g.console.raster().pixel(0, kTip1.x, kTip1.y);
    b.final2 = g.console.raster().pixel(0, kTip2.x, kTip2.y);
    return b;
}

TEST(BlinkPoints, AKeyDuringTheFirstHalfEndsOnlyAfterTheSecondLeavingThePointYellow) {
    for (std::int64_t key_at : {200, 700, 1000}) {
        const Blink b = blink(key_at, 0, 0);
        EXPECT_EQ(b.tip1, (std::vector<int>{10, 14})) << key_at;
        EXPECT_EQ(b.key_tests, 1) << key_at;
        EXPECT_EQ(b.final1, 14) << key_at;
        EXPECT_EQ(b.tip2, (std::vector<int>{0, 0})) << "a second point only when asked";
    }
    const Blink later = blink(1001, 0, 0);
    EXPECT_EQ(later.tip1, (std::vector<int>{10, 14, 10, 14}));
    EXPECT_EQ(later.key_tests, 2);
}

TEST(BlinkPoints, SecondPointBlinksTheOtherWayRound) {
    const Blink b = blink(1500, 2, 2);
    EXPECT_EQ(b.tip1, (std::vector<int>{10, 14, 10, 14}));
    EXPECT_EQ(b.tip2, (std::vector<int>{14, 12, 14, 12}));
    EXPECT_EQ(b.final2, 12);
}

TEST(ShowReactionSchemes, BlinksAndWaitsOnEveryPageThenCloses) {
    testing::ScriptedRun g({"", ""});
    g.run.model = answered_model();
    testing::choose(g.run.model, {1, 2, 3, 5});
    g.run.model.ProgressSystem = 1;
    g.run.model.ProgressPoint = 1;
    std::vector<int> pages;
    g.frontend.on_line = [&](const Raster& r) { pages.push_back(r.visible_page()); };
    int delays = 0;
    g.frontend.on_delay = [&](const Raster&, std::int64_t) { ++delays; };
    g.console.graphics_open();
    show_reaction_schemes(g.run, g.run.model.PointColour, 1, 1, 0, 0);
    EXPECT_EQ(pages, (std::vector<int>{0, 1}));
    EXPECT_EQ(delays, 4);
    EXPECT_FALSE(g.console.graphics_active());
    EXPECT_EQ(g.frontend.keys_left(), 0u);
}

}  // namespace
}  // namespace q4
