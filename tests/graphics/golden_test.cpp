// One golden image per catalogue page, per axis screen and per scheme page of variant 1
// in both layouts, so that a change that moves a line shows.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "golden_image.hpp"
#include "graphics/axes.hpp"
#include "graphics/catalogue.hpp"
#include "graphics/reaction_schemes.hpp"
#include "graphics/scheme_drawing.hpp"
#include "support/scripted_run.hpp"
#include "variant1_fixture.hpp"

namespace q4 {
namespace {

TEST(GoldenImage, CataloguePages) {
    for (int page = 1; page <= kCataloguePages; ++page) {
        Raster r;
        draw_picture_page(r, page);
        EXPECT_EQ(r.background(), 1);
        testing::expect_page_matches_golden(r, 0, "catalogue_page" + std::to_string(page) + ".png");
    }
}

TEST(GoldenImage, CatalogueWithTheLastPictureOfEachPageMarked) {
    for (int page = 1; page <= kCataloguePages; ++page) {
        Raster r;
        draw_picture_page(r, page);
        highlight_picture(r, page, pictures_on_page(page), 4);
        testing::expect_page_matches_golden(r, 0,
                                         "catalogue_page" + std::to_string(page) + "_marked.png");
    }
}

TEST(GoldenImage, AxisScreensAsTheStudentSeesThem) {
    testing::ScriptedRun g({"", "", "", "", "y"});
    std::vector<Raster> seen;
    g.frontend.on_line = [&](const Raster& r) { seen.push_back(r); };
    EXPECT_EQ(choose_axis_picture(g.run), 5);
    ASSERT_EQ(seen.size(), 5u);
    for (int k = 1; k <= 5; ++k)
        testing::expect_page_matches_golden(seen[static_cast<std::size_t>(k - 1)], 0,
                                         "axis_" + std::to_string(k) + ".png");
}

WorkingModel variant1_all_chosen() {
    WorkingModel m = testing::variant1_model();
    testing::choose(m, {1, 2, 3, 5, 6, 7});
    return m;
}

TEST(GoldenImage, Variant1SchemesWhileChoosingTheBodies) {
    WorkingModel m = variant1_all_chosen();
    m.SchemeLayout = SchemeMode::Bodies;
    Raster r;
    draw_scheme_pages(r, m);
    testing::expect_page_matches_golden(r, 0, "variant1_bodies_page0.png");
    testing::expect_page_matches_golden(r, 1, "variant1_bodies_page1.png");
}

TEST(GoldenImage, Variant1SchemesWithReactions) {
    WorkingModel m = variant1_all_chosen();
    m.SchemeLayout = SchemeMode::Reactions;
    // Body 1: A fixed pin, F one-sided, C a joint; body 2; body 3 partly answered.
    const struct {
        int s, p, code;
        double a, b;
        int colour;
    } answers[] = {
        {1, 1, 6, 0, 0, 10},   {1, 2, 4, 0, 0, 10},    {1, 3, 29, 30, 120.5, 10},
        {2, 1, 9, 0, 0, 10},   {2, 2, 2, 0, 0, 12},    {2, 3, 18, 0, 0, 10},
        {3, 1, 26, 60, 0, 10}, {3, 2, 31, 225, 315, 10}, {3, 3, 1, 0, 0, 10},
    };
    for (const auto& a : answers) {
        m.PointPicture.at(a.s, a.p) = a.code;
        m.PointAngleA.at(a.s, a.p) = a.a;
        m.PointAngleB.at(a.s, a.p) = a.b;
        m.PointColour.at(a.s, a.p) = a.colour;
    }
    m.ProgressSystem = 3;
    m.ProgressPoint = 3;
    Raster r;
    draw_reaction_schemes(r, m, m.PointColour);
    testing::expect_page_matches_golden(r, 0, "variant1_reactions_page0.png");
    testing::expect_page_matches_golden(r, 1, "variant1_reactions_page1.png");
}

}  // namespace
}  // namespace q4
