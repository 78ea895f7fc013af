#include "platform/raster.hpp"

#include <gtest/gtest.h>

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
