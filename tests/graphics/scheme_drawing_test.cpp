#include "graphics/scheme_drawing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "graphics/placement.hpp"
#include "support/scripted_run.hpp"
#include "variant1_fixture.hpp"

namespace q4 {
namespace {

bool pages_equal(const Raster& a, const Raster& b, int page) { return a.page(page) == b.page(page); }

bool page_blank(const Raster& r, int page) {
    for (auto v : r.page(page))
        if (v != 0) return false;
    return true;
}

TEST(DrawBody, Variant1BodyTwoGoesNineUnitsLeftThenToItsPoints) {
    WorkingModel m = testing::variant1_model();
    Raster r;
    draw_body(r, m, 2, 1);
    // C (0, 8) at (240, 24); 9 units = 63 pixels, stretched to 140; E (-9, 4); D (-9, 0).
    Raster expected;
    expected.set_line(LineStyle::Solid, 3);
    expected.line(240, 24, 100, 24);
    expected.line(100, 24, 100, 52);
    expected.line(100, 52, 100, 80);
    EXPECT_TRUE(pages_equal(r, expected, 0));
    EXPECT_EQ(r.pixel(170, 25), 15);
    EXPECT_EQ(r.background(), 1);
    EXPECT_EQ(r.line_thickness(), 3);
}

TEST(DrawBody, MovesInAllFourDirectionsAndStopsAtTheEnd) {
    WorkingModel m = testing::variant1_model();
    testing::set_outline(m, 1, {-2, 2, -1, 4.5, -4, 1.5, -3, 1, -6, -1, 50});
    Raster r;
    draw_body(r, m, 1, 3);  // A at (240, 175)
    Raster expected;
    expected.set_line(LineStyle::Solid, 3);
    expected.line(240, 175, 240, 161);  // up 14
    expected.line(240, 161, 310, 161);  // 31.5 * 2.22 = 70
    expected.line(310, 161, 310, 171);  // 10.5 -> 10
    expected.line(310, 171, 294, 171);  // 7 * 2.22 = 15.6 -> 16
    EXPECT_TRUE(pages_equal(r, expected, 0));
}

TEST(DrawBody, ProgramCutOffOrUnknownCodeStops) {
    WorkingModel m = testing::variant1_model();
    Outline cut{};
    cut.fill(0);
    for (int k = 1; k <= 14; ++k) cut.at(k) = -5;  // runs past the body's ten points
    cut.at(15) = -1;                                // a move without its length
    m.BodyOutline.at(1) = cut;
    Raster r;
    draw_body(r, m, 1, 1);  // draws the points in order, then stops cleanly
    EXPECT_EQ(r.pixel(240, 50), 15);
    testing::set_outline(m, 2, {-7, -3, 9});
    Raster none;
    draw_body(none, m, 2, 1);
    EXPECT_TRUE(page_blank(none, 0));
}

TEST(DrawSystemScheme, LinksTheOneSidedEndsAndMarksThePointsYellow) {
    WorkingModel m = testing::variant1_model();
    Raster r;
    draw_system_scheme(r, m, 4, 1);
    // E (100, 52) to K (162, 52) and N (162, 38) to F (240, 38), thin.
    EXPECT_EQ(r.pixel(130, 52), 15);
    EXPECT_EQ(r.pixel(130, 51), 0);
    EXPECT_EQ(r.pixel(200, 38), 15);
    for (int p = 1; p <= m.PointCount.at(4); ++p) {
        const PixelPoint px = point_pixel(m, {240, 80}, 4, p);
        for (int dx = -2; dx <= 2; ++dx) EXPECT_EQ(r.pixel(px.x + dx, px.y), 14) << p;
        Raster letter;
        letter.set_color(14);
        letter.text_at(px.x + 5, px.y - 9, std::string(1, m.PointLetter.at(4, p)));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                if (letter.pixel(px.x + 5 + x, px.y - 9 + y) != 14) continue;
                EXPECT_EQ(r.pixel(px.x + 5 + x, px.y - 9 + y), 14) << "letter of point " << p;
            }
    }
    EXPECT_EQ(r.line_thickness(), 1);
    // A single body has no link: body 2 alone holds E but not K.
    Raster body2;
    draw_system_scheme(body2, m, 2, 1);
    EXPECT_EQ(body2.pixel(130, 52), 0);
}

TEST(DrawSchemePages, ThreeSystemsWithoutTheWholeFillOnePage) {
    WorkingModel m = testing::variant1_model();
    testing::choose(m, {1, 5, 6});
    m.SchemeLayout = SchemeMode::Bodies;
    Raster r;
    draw_scheme_pages(r, m);
    EXPECT_EQ(last_scheme_page(m), 0);
    EXPECT_TRUE(page_blank(r, 1));
    // Whole construction in place 1, body 1 (A..C vertical) in place 2 at x 560, system 5
    // in place 3 and system 6 (with the N-F link) in place 4.
    EXPECT_EQ(r.pixel(240, 60), 15);
    EXPECT_EQ(r.pixel(560, 60), 15);
    EXPECT_EQ(r.pixel(170, 24 + 95), 15);  // body 2's top in place 3
    EXPECT_EQ(r.pixel(520, 38 + 95), 15);  // the N-F link of system 6 in place 4
    EXPECT_EQ(r.pixel(420, 52 + 95), 0);   // no E-K link there: E is not in system 6
    // The frame and the bar of the body choice.
    EXPECT_EQ(r.pixel(300, 0), 15);
    EXPECT_EQ(r.pixel(639, 100), 15);
    EXPECT_EQ(r.pixel(10, 195), 5);
}

TEST(DrawSchemePages, WholeConstructionOnlyInPlaceOneWhenTheLastPlaceIsFour) {
    WorkingModel m = testing::variant1_model();
    testing::choose(m, {4, 1, 2, 3});
    ASSERT_EQ(place_of_item(m, m.ChosenCount), 4);
    Raster r;
    draw_scheme_pages(r, m);
    EXPECT_TRUE(page_blank(r, 1));
    Raster alone;
    testing::choose(m, {1, 2, 3});
    draw_scheme_pages(alone, m);
    EXPECT_TRUE(pages_equal(r, alone, 0));
}

TEST(DrawSchemePages, SevenSystemsUseBothPagesWithTheWholeOnEach) {
    WorkingModel m = testing::variant1_model();
    testing::choose(m, {1, 2, 3, 4, 5, 6, 7});
    Raster r;
    draw_scheme_pages(r, m);
    EXPECT_EQ(last_scheme_page(m), 1);
    // The whole construction's E-K link in place 1 and in place 5.
    EXPECT_EQ(r.pixel(0, 130, 52), 15);
    EXPECT_EQ(r.pixel(1, 130, 52), 15);
    EXPECT_EQ(r.pixel(1, 10, 195), 5);
}

TEST(DrawSchemePages, ReactionsLayoutKeepsTheRightColumnFree) {
    WorkingModel m = testing::variant1_model();
    testing::choose(m, {1, 2, 3});
    m.SchemeLayout = SchemeMode::Reactions;
    Raster r;
    draw_scheme_pages(r, m);
    EXPECT_EQ(r.pixel(479, 100), 15);   // the two frames
    EXPECT_EQ(r.pixel(639, 199), 15);
    EXPECT_EQ(r.pixel(560, 12), 15);    // rule under the heading, thickness 2
    EXPECT_EQ(r.pixel(560, 13), 15);
    EXPECT_EQ(r.pixel(560, 14), 0);
    EXPECT_EQ(r.pixel(482, 2), 3);      // the heading's bar
    EXPECT_EQ(r.pixel(470, 195), 5);
    EXPECT_EQ(r.pixel(500, 195), 0);
    EXPECT_EQ(r.pixel(200, 60), 15);    // the whole construction moved 40 left
    EXPECT_EQ(r.pixel(240, 60), 0);
    EXPECT_EQ(r.pixel(440, 60), 15);    // body 1 in place 2 at 240 + 200
}

TEST(ShowSchemes, WaitsForALinePerPageAndClosesTheScreen) {
    for (const bool two_pages : {false, true}) {
        testing::ScriptedRun g({"", "", "left over"});
        g.run.model = testing::variant1_model();
        if (two_pages)
            testing::choose(g.run.model, {1, 2, 3, 5});
        else
            testing::choose(g.run.model, {1, 2, 3});
        std::vector<int> shown;
        g.frontend.on_line = [&](const Raster& r) { shown.push_back(r.visible_page()); };
        show_schemes(g.run);
        EXPECT_EQ(shown, two_pages ? (std::vector<int>{0, 1}) : (std::vector<int>{0}));
        EXPECT_FALSE(g.console.graphics_active());
    }
}

}  // namespace
}  // namespace q4
