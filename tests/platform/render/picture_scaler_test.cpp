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

}  // namespace
}  // namespace q4
#endif
