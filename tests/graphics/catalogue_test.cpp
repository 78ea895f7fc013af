#include "graphics/catalogue.hpp"

#include <gtest/gtest.h>

#include <string>

#include "raster_regions.hpp"

namespace q4 {
namespace {

using testing::Rect;

constexpr int kRed = 4, kBlue = 1, kWhite = 15;

Rect cell_of(int page, int position) {
    static constexpr int kRowTop[4] = {0, 64, 127, 190};
    if (page == 3 && position >= 4) {
        static constexpr Rect kLarge[4] = {
            {160, 0, 396, 95}, {396, 0, 639, 95}, {160, 95, 396, 190}, {396, 95, 639, 190}};
        return kLarge[position - 4];
    }
    const int row = (position - 1) % (page == 3 ? 3 : 12) / (page == 3 ? 1 : 4);
    const int col = page == 3 ? 0 : (position - 1) % 4;
    return {160 * col, kRowTop[row], 160 * col + 160, kRowTop[row + 1]};
}

std::vector<int> shown_page(const Raster& r) {
    std::vector<int> out;
    for (int y = 0; y < Raster::kHeight; ++y)
        for (int x = 0; x < Raster::kWidth; ++x) out.push_back(r.shown_pixel(0, x, y));
    return out;
}

TEST(HighlightPicture, RedFillsTheWholeBackgroundOfOneCellAndBlueRestoresThePage) {
    for (int page = 1; page <= kCataloguePages; ++page) {
        Raster clean;
        draw_picture_page(clean, page);
        const std::vector<int> before = shown_page(clean);
        for (int pos = 1; pos <= pictures_on_page(page); ++pos) {
            SCOPED_TRACE("page " + std::to_string(page) + " position " + std::to_string(pos));
            Raster r = clean;
            highlight_picture(r, page, pos, kRed);
            const Rect cell = cell_of(page, pos);
            EXPECT_GT(testing::count_shown(r, 0, cell, kRed), 4000);
            EXPECT_LE(testing::largest_patch(r, 0, cell, kBlue), testing::kCharacterCell)
                << "a part of the background stays blue";
            EXPECT_EQ(testing::count_shown(r, 0, {0, 0, 639, 199}, kRed),
                      testing::count_shown(r, 0, cell, kRed))
                << "red outside the cell";
            highlight_picture(r, page, pos, kBlue);
            EXPECT_EQ(shown_page(r), before);
            EXPECT_EQ(testing::count_shown(r, 0, {0, 0, 639, 199}, kRed), 0);
        }
    }
}

TEST(HighlightPicture, PositionsOutsideThePageChangeNothing) {
    Raster r;
    draw_picture_page(r, 3);
    const Raster before = r;
    for (auto [page, pos] : {std::pair{3, 8}, {1, 0}, {2, 13}, {4, 1}, {0, 1}})
        highlight_picture(r, page, pos, kRed);
    EXPECT_EQ(r.page(0), before.page(0));
}

TEST(DrawPicturePage, CodeOneIsOnlyItsTwoTexts) {
    Raster r;
    draw_picture_page(r, 1);
    Raster texts;
    draw_key_panel(texts);
    texts.text_at(29, 20, "Р Е А К Ц И И");
    texts.text_at(62, 35, "Н Е Т");
    for (int y = 2; y < 62; ++y)
        for (int x = 2; x < 158; ++x)
            ASSERT_EQ(r.pixel(x, y), texts.pixel(x, y)) << x << ", " << y;
}

TEST(DrawPicturePage, PageThreeKeepsTheLeftColumnOfTheGridAndHasFourLargeCells) {
    Raster r;
    draw_picture_page(r, 3);
    EXPECT_EQ(r.pixel(100, 64), kWhite);   // left column: the grid's rows
    EXPECT_EQ(r.pixel(100, 127), kWhite);
    EXPECT_EQ(r.pixel(250, 64), kBlue);    // right part: cleared to blue ...
    EXPECT_EQ(r.pixel(320, 170), kBlue);   // ... without the grid's column at 320
    EXPECT_EQ(r.pixel(396, 60), kWhite);   // ... and divided by the new rules
    EXPECT_EQ(r.pixel(250, 95), kWhite);
    EXPECT_EQ(r.pixel(639, 95), kWhite);
    EXPECT_EQ(r.pixel(480, 170), kBlue);
}

TEST(DrawKeyPanel, BarsOfTheFiveKeys) {
    Raster r;
    draw_key_panel(r);
    const std::pair<int, int> bars[] = {{2, 7}, {131, 3}, {236, 5}, {379, 2}, {515, 6}, {639, 6}};
    for (auto [x, colour] : bars) EXPECT_EQ(r.pixel(x, 199), colour) << x;
    EXPECT_EQ(r.pixel(320, 100), kWhite);
    EXPECT_EQ(r.pixel(100, 189), kWhite);  // the bars cover the rest of the bottom rule
    EXPECT_EQ(r.pixel(100, 190), 7);
    EXPECT_EQ(r.background(), kBlue);
}

}  // namespace
}  // namespace q4
