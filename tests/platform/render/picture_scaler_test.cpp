#ifdef Q4_HAVE_SDL
#include "platform/render/picture_scaler.hpp"

#include <gtest/gtest.h>

namespace q4 {
namespace {

TEST(PictureScaler, PlacesThePictureWithTheRasterAspectCentredInTheWindow) {
    struct Case {
        int w, h;
        PixelRect place;
    };
    const Case cases[] = {
        {640, 444, {0, 0, 640, 444}},      // the window as it opens
        {1280, 889, {0, 0, 1280, 889}},
        {900, 400, {162, 0, 576, 400}},    // too wide: black left and right
        {640, 600, {0, 78, 640, 444}},     // too tall: black above and below
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(picture_place(c.w, c.h), c.place) << c.w << "x" << c.h;
}

TEST(PictureScaler, FindsTheChangedRegionAndPaintsOnlyItsWindowPixels) {
    std::vector<std::uint8_t> a(640 * 200, 1), b = a;
    PixelRect region;
    EXPECT_FALSE(changed_region(a, b, region));
    b[10 * 640 + 20] = 14;
    b[12 * 640 + 25] = 14;
    ASSERT_TRUE(changed_region(a, b, region));
    EXPECT_EQ(region, (PixelRect{20, 10, 6, 3}));

    // Doubled across, and 2.22 times down on average: rows of 2 and 3 window pixels.
    const PixelRect place{0, 0, 1280, 444};
    const PixelRect part = window_part(place, region);
    EXPECT_EQ(part, (PixelRect{40, 23, 12, 6}));

    const std::array<std::uint32_t, 16> colours{0, 100, 2,  3,  4,  5,  6,    7,
                                                8, 9,   10, 11, 12, 13, 1400, 15};
    std::vector<std::uint32_t> window(1280 * 444, 7);
    paint_part(b, colours, place, part, reinterpret_cast<std::uint8_t*>(window.data()), 1280 * 4,
               4);
    auto at = [&](int x, int y) { return window[static_cast<std::size_t>(y * 1280 + x)]; };
    EXPECT_EQ(at(40, 23), 1400u);  // source (20, 10)
    EXPECT_EQ(at(41, 23), 1400u);
    EXPECT_EQ(at(42, 23), 100u);   // source (21, 10)
    EXPECT_EQ(at(50, 27), 1400u);  // source (25, 12)
    EXPECT_EQ(at(40, 25), 100u);   // source (20, 11)
    EXPECT_EQ(at(39, 23), 7u) << "outside the part: untouched";
    EXPECT_EQ(at(40, 29), 7u);
}

TEST(PictureScaler, TheWindowOpensAsLargeAsFitsInMostOfTheDisplay) {
    struct Case {
        int w, h;  // the display's usable area
        PixelSize window;
    };
    const Case cases[] = {
        {1920, 1080, {1280, 889}},  // 2x: just under 85 % of the height
        {1920, 1040, {1280, 889}},  // 2x still, under a panel: just over it
        {1280, 800, {979, 680}},    // between 1x and 2x: 85 % of the height
        {1280, 770, {942, 655}},
        {1024, 768, {870, 604}},    // 85 % of the width
        {2560, 1440, {1763, 1224}},
        {3840, 2160, {2560, 1778}},  // 4x
        {640, 480, {640, 444}},     // 1x where it fits at all
        {600, 400, {490, 340}},     // a display smaller than 1x
        {0, 0, {640, 444}},         // unknown: 1x
    };
    for (const Case& c : cases) {
        const PixelSize size = first_window_size(c.w, c.h);
        EXPECT_EQ(size, c.window) << c.w << "x" << c.h << ": " << size.w << "x" << size.h;
        // Its own check of the proportions: 640 : 444.4.
        EXPECT_NEAR(size.h * 640.0 / size.w, 200.0 * 10000 / 4500, 1.0) << c.w << "x" << c.h;
    }
}

// The share of white in window pixels x0..x1 of row y, in pixels.
double white_in_row(const std::vector<std::uint32_t>& window, int width, int y) {
    double n = 0;
    for (int x = 0; x < width; ++x)
        n += static_cast<double>((window[static_cast<std::size_t>(y * width + x)] >> 16) & 0xFF) / 255;
    return n;
}

TEST(PictureScaler, EveryColumnOfThePictureIsEquallyWideAtAnySize) {
    std::array<std::uint32_t, 16> colours{};
    colours.fill(0x000000FFu);                // blue
    colours[15] = 0x00FFFFFFu;                // white
    for (const int width : {960, 979, 1280}) {
        const PixelRect place = picture_place(width, width * 444 / 640);
        std::vector<std::uint32_t> window(static_cast<std::size_t>(place.w * place.h));
        for (int column = 100; column < 104; ++column) {
            std::vector<std::uint8_t> picture(640 * 200, 1);
            for (int y = 0; y < 200; ++y) picture[static_cast<std::size_t>(y * 640 + column)] = 15;
            paint_part(picture, colours, place, place, reinterpret_cast<std::uint8_t*>(window.data()),
                       place.w * 4, 4, Scaling::Even);
            // Each column as wide as the scale says, within the rounding of the shares.
            EXPECT_NEAR(white_in_row(window, place.w, place.h / 2), place.w / 640.0, 0.02)
                << width << " wide, column " << column;
            // A whole multiple keeps the colours as they are; otherwise the edges are
            // mixed (red and green as much as blue's complement, white's share).
            bool mixed = false;
            for (std::uint32_t p : window) mixed = mixed || (p != colours[1] && p != colours[15]);
            EXPECT_EQ(mixed, width % 640 != 0) << width;
        }
    }
}

}  // namespace
}  // namespace q4
#endif
