#include "reactions/recent_reactions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "graphics/raster_regions.hpp"

namespace q4 {
namespace {

using testing::count_shown;
using testing::Rect;

// Points 1..4 of system 3 with pictures 2, 6, 10, 29 at letters P, Q, R, S.
WorkingModel four_points() {
    WorkingModel m;
    const int codes[] = {2, 6, 10, 29};
    for (int p = 1; p <= 4; ++p) {
        m.PointPicture.at(3, p) = codes[p - 1];
        m.PointLetter.at(3, p) = static_cast<char>('P' + p - 1);
        m.PointAngleA.at(3, p) = 10.0 * p;
        m.PointAngleB.at(3, p) = 100.0 + p;
    }
    return m;
}

TEST(RecordReaction, NewestFirstAndTheFourthDropsTheOldest) {
    const WorkingModel m = four_points();
    RecentReactions h;
    record_reaction(h, m, 3, 1);
    EXPECT_EQ(h.count, 1);
    EXPECT_EQ(h.slots.at(1).letter, 'P');
    EXPECT_EQ(h.slots.at(1).names, (ComponentNames{"RP", "RP", "O"}));
    for (int p = 2; p <= 4; ++p) record_reaction(h, m, 3, p);
    EXPECT_EQ(h.count, 3);
    const char letters[] = {'S', 'R', 'Q'};
    const int codes[] = {29, 10, 6};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(h.slots.at(k).letter, letters[k - 1]) << "slot " << k;
        EXPECT_EQ(h.slots.at(k).code, codes[k - 1]) << "slot " << k;
    }
    EXPECT_EQ(h.slots.at(1).angle_a, 40);
    EXPECT_EQ(h.slots.at(1).angle_b, 104);
    EXPECT_EQ(h.slots.at(1).names, (ComponentNames{"XS", "YS", "O"}));
    EXPECT_EQ(h.slots.at(2).names, (ComponentNames{"RR", "RR", "MR"}));
}

TEST(DrawReactionSlot, BandGroundSeparatorSymbolAndPoint) {
    struct Case {
        int slot, top, bottom, centre;
    };
    const Case cases[] = {{1, 10, 73, 41}, {2, 74, 136, 106}, {3, 137, 198, 167}};
    for (const Case& c : cases) {
        Raster r;
        draw_reaction_slot(r, c.slot, 2, 0, 0, 'C', 15, {"RC", "RC", "O"});
        // Brown from edge to edge of the column, nothing outside the band.
        EXPECT_EQ(r.pixel(480, c.top + 2), 6) << c.slot;
        EXPECT_EQ(r.pixel(639, c.bottom - 2), 6) << c.slot;
        EXPECT_EQ(count_shown(r, 0, Rect{0, 0, 479, 199}, 0), 480 * 200) << c.slot;
        EXPECT_EQ(r.pixel(490, c.top - 1), 0) << c.slot;
        // The separator along the bottom of bands 1 and 2 only.
        EXPECT_EQ(r.pixel(500, c.bottom), c.slot < 3 ? 15 : 6) << c.slot;
        // Picture 2: the arrow along +x, 26 * 10000 / 4500 = 57 pixels long.
        EXPECT_EQ(r.pixel(600, c.centre), 15) << c.slot;
        EXPECT_EQ(r.pixel(617, c.centre), 15) << c.slot;
        EXPECT_EQ(r.pixel(619, c.centre), 6) << c.slot;
        // The yellow point, thickness 3, and its letter 9 pixels above the centre.
        for (int x = 558; x <= 562; ++x) EXPECT_EQ(r.pixel(x, c.centre + 1), 14) << c.slot;
        EXPECT_GT(count_shown(r, 0, Rect{565, c.centre - 9, 572, c.centre - 2}, 14), 0);
        // The label "RC" under the tip: (617 - 10, centre + 4).
        EXPECT_GT(count_shown(r, 0, Rect{607, c.centre + 4, 622, c.centre + 11}, 15), 0);
    }
}

TEST(DrawReactionSlot, NoReactionShowsGroundSeparatorAndPointOnly) {
    Raster r;
    draw_reaction_slot(r, 2, 1, 0, 0, 'K', 15, {"", "", ""});
    const Rect band{480, 74, 639, 136};
    const int yellow = count_shown(r, 0, band, 14);
    const int white = count_shown(r, 0, band, 15);
    EXPECT_GT(yellow, 0);
    EXPECT_EQ(white, 160);  // the separator along the bottom row
    EXPECT_EQ(count_shown(r, 0, band, 6) + yellow + white, 160 * 63);
    EXPECT_EQ(count_shown(r, 0, Rect{480, 137, 639, 137}, 15), 160);  // its second row
}

TEST(DrawReactionSlot, FreeDirectionsAtTheTruncatedAngle) {
    auto band = [](double a) {
        Raster r;
        draw_reaction_slot(r, 1, 26, a, 0, 'B', 15, {"RB", "RB", "O"});
        return r.page(0);
    };
    EXPECT_EQ(band(37.9), band(37.0));
    EXPECT_NE(band(37.9), band(38.0));
    // An inclined force is drawn at its angle, not at the catalogue's 45 degrees.
    Raster slanted;
    draw_reaction_slot(slanted, 1, 26, 0, 0, 'B', 15, {"RB", "RB", "O"});
    EXPECT_EQ(slanted.pixel(610, 41), 15);
}

TEST(DrawRecentReactions, EachHistoryOnItsOwnPage) {
    const WorkingModel m = four_points();
    RecentHistories h{};
    for (int p = 1; p <= 4; ++p) record_reaction(h[0], m, 3, p);

    Raster r;
    r.set_drawing_page(1);
    r.set_color(13);
    r.line(10, 10, 100, 10);  // something already on page 1
    const auto page1 = r.page(1);
    draw_recent_reactions(r, h);
    EXPECT_EQ(r.page(1), page1) << "a page without entries is not touched";

    Raster want;
    draw_reaction_slot(want, 1, 29, 40, 104, 'S', 15, {"XS", "YS", "O"});
    draw_reaction_slot(want, 2, 10, 30, 103, 'R', 15, {"RR", "RR", "MR"});
    draw_reaction_slot(want, 3, 6, 20, 102, 'Q', 15, {"XQ", "YQ", "O"});
    EXPECT_EQ(r.page(0), want.page(0));

    // A point recorded for page 1 leaves page 0 as it is.
    record_reaction(h[1], m, 3, 1);
    const auto page0 = r.page(0);
    draw_recent_reactions(r, h);
    EXPECT_EQ(r.page(0), page0);
    EXPECT_EQ(r.drawing_page(), 1);
    EXPECT_EQ(r.pixel(1, 600, 41), 15);
}

}  // namespace
}  // namespace q4
