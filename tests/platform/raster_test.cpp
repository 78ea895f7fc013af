#include "platform/raster.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace q4 {
namespace {

int count(const Raster& r, int colour) {
    int n = 0;
    for (auto p : r.page(r.drawing_page())) n += p == colour;
    return n;
}

TEST(Raster, OpensWithTheDefaults) {
    Raster r;
    r.set_drawing_page(2);
    r.set_color(4);
    r.put_pixel(1, 1, 9);
    r.reset();
    EXPECT_EQ(r.drawing_page(), 0);
    EXPECT_EQ(r.visible_page(), 0);
    EXPECT_EQ(r.color(), 15);
    EXPECT_EQ(r.background(), 0);
    EXPECT_EQ(r.fill_color(), 15);
    EXPECT_EQ(r.line_thickness(), 1);
    EXPECT_EQ(r.pixel(2, 1, 1), 0);
}

TEST(Raster, ThickLinesSpreadAcrossTheirDirection) {
    Raster r;
    r.set_line(LineStyle::Solid, 3);
    r.line(10, 50, 20, 50);
    for (int y : {49, 50, 51}) EXPECT_EQ(r.pixel(15, y), 15) << y;
    EXPECT_EQ(r.pixel(15, 52), 0);
    r.line(100, 10, 100, 30);
    for (int x : {99, 100, 101}) EXPECT_EQ(r.pixel(x, 20), 15) << x;
    EXPECT_EQ(count(r, 15), 3 * 11 + 3 * 21);
}

TEST(Raster, DashedLinesAreAlwaysThinAndHaveGaps) {
    Raster r;
    r.set_line(LineStyle::Dashed, 3);
    r.line(0, 10, 99, 10);
    const int lit = count(r, 15);
    EXPECT_GT(lit, 40);
    EXPECT_LT(lit, 100);
    EXPECT_EQ(r.pixel(5, 9), 0);
    EXPECT_EQ(r.pixel(5, 11), 0);
}

TEST(Raster, DrawingIsClippedAtTheEdge) {
    Raster r;
    r.set_fill(5);
    r.bar(630, 190, 700, 250);
    EXPECT_EQ(count(r, 5), 10 * 10);
    r.line(-50, -50, 700, 700);  // must not crash or wrap
    EXPECT_EQ(r.pixel(199, 199), 15);
    EXPECT_EQ(r.pixel(0, 0), 15);
}

TEST(Raster, FloodFillStopsAtTheBorderColourOnly) {
    Raster r;
    r.rectangle(10, 10, 30, 20);
    r.put_pixel(15, 15, 4);  // another colour inside is filled over
    r.set_fill(2);
    r.flood_fill(12, 12, 15);
    EXPECT_EQ(r.pixel(15, 15), 2);
    EXPECT_EQ(r.pixel(29, 19), 2);
    EXPECT_EQ(r.pixel(31, 15), 0);
    EXPECT_EQ(count(r, 2), 19 * 9);
    r.flood_fill(10, 10, 15);  // a seed on the border fills nothing
    EXPECT_EQ(count(r, 2), 19 * 9);
    r.set_fill(2);
    r.flood_fill(12, 12, 15);  // filling with the region's own colour terminates
    EXPECT_EQ(count(r, 2), 19 * 9);
}

// The region a fill must reach, found the plain way: every pixel 4-connected to the seed
// through pixels that are not of the border colour.
std::vector<bool> reachable(const Raster& r, int x, int y, int border) {
    std::vector<bool> in(static_cast<std::size_t>(Raster::kWidth * Raster::kHeight), false);
    if (r.pixel(x, y) == border) return in;
    std::vector<std::pair<int, int>> todo{{x, y}};
    in[static_cast<std::size_t>(y * Raster::kWidth + x)] = true;
    while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        const std::pair<int, int> next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= Raster::kWidth || ny >= Raster::kHeight) continue;
            const auto i = static_cast<std::size_t>(ny * Raster::kWidth + nx);
            if (in[i] || r.pixel(nx, ny) == border) continue;
            in[i] = true;
            todo.emplace_back(nx, ny);
        }
    }
    return in;
}

TEST(Raster, FloodFillReachesExactlyTheConnectedRegionFillAfterFill) {
    // A maze of walls with gaps, a comb whose teeth open downwards only, and pixels of the
    // fill colour inside that the region runs through; filled 300 times over (the fill's
    // visit map is reused and renumbered past 255 fills), each time against the region
    // found the plain way.
    Raster r;
    r.set_color(15);
    r.rectangle(100, 20, 400, 150);
    for (int x = 120; x < 400; x += 20) r.line(x, 20, x, x % 40 == 0 ? 140 : 60);
    for (int x = 130; x < 390; x += 20) r.line(x, 100, x + 5, 150);
    r.line(100, 80, 300, 80);
    r.put_pixel(105, 85, 3);
    r.put_pixel(250, 30, 3);
    for (int n = 0; n < 300; ++n) {
        const int x = 101 + (n * 37) % 298, y = 21 + (n * 53) % 128;
        const int colour = n % 2 == 0 ? 3 : 5;
        const std::vector<bool> want = reachable(r, x, y, 15);
        const Raster before = r;
        r.set_fill(colour);
        r.flood_fill(x, y, 15);
        for (int py = 0; py < Raster::kHeight; ++py)
            for (int px = 0; px < Raster::kWidth; ++px) {
                const bool in = want[static_cast<std::size_t>(py * Raster::kWidth + px)];
                const int expected = in ? colour : before.pixel(px, py);
                ASSERT_EQ(r.pixel(px, py), expected)
                    << "fill " << n << " from (" << x << ", " << y << ") at (" << px << ", " << py
                    << ")";
            }
    }
}

TEST(Raster, PagesReadAsClearBeforeAnythingIsDrawn) {
    const Raster r;
    for (int p = 0; p < Raster::kPages; ++p) {
        EXPECT_EQ(r.pixel(p, 639, 199), 0);
        const auto& page = r.page(p);
        ASSERT_EQ(page.size(), static_cast<std::size_t>(Raster::kWidth * Raster::kHeight));
        EXPECT_EQ(std::count(page.begin(), page.end(), 0), static_cast<long>(page.size()));
    }
    Raster drawn;
    drawn.set_drawing_page(2);
    drawn.put_pixel(5, 5, 9);
    EXPECT_EQ(drawn.pixel(2, 5, 5), 9);
    EXPECT_EQ(drawn.pixel(1, 5, 5), 0);
}

TEST(Raster, ArcUsesTheAspectRatioAndGoesCounterClockwise) {
    Raster r;
    r.arc(320, 100, 0, 90, 100);
    EXPECT_EQ(r.pixel(420, 100), 15);  // 0 degrees: r across
    EXPECT_EQ(r.pixel(320, 55), 15);   // 90 degrees: r * 4500 / 10000 up
    EXPECT_EQ(r.pixel(220, 100), 0);   // 180 is not on the arc
    Raster w;
    w.arc(320, 100, 150, 30, 40);  // end below start passes through 0
    EXPECT_EQ(w.pixel(360, 100), 15);
    EXPECT_EQ(w.pixel(320, 82), 0);  // 90 is not on it
}

TEST(Raster, TextHasATransparentBackground) {
    Raster r;
    r.set_fill(1);
    r.bar(0, 0, 20, 10);
    r.set_color(14);
    r.text_at(2, 1, "Ж");
    int yellow = 0, blue = 0;
    for (int y = 1; y < 9; ++y)
        for (int x = 2; x < 10; ++x) (r.pixel(x, y) == 14 ? yellow : blue) += 1;
    EXPECT_GT(yellow, 0);
    EXPECT_GT(blue, 0);
    EXPECT_EQ(yellow + blue, 64);
}

TEST(Raster, BackgroundColourShowsInPlaceOfColourZero) {
    Raster r;
    r.set_background(1);
    r.put_pixel(3, 3, 7);
    EXPECT_EQ(r.shown_pixel(0, 0, 0), 1);
    EXPECT_EQ(r.shown_pixel(0, 3, 3), 7);
}

}  // namespace
}  // namespace q4
