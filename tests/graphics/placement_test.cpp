#include "graphics/placement.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "variant1_fixture.hpp"

namespace q4 {
namespace {

std::vector<int> places(std::initializer_list<int> items) {
    WorkingModel m;
    testing::choose(m, items);
    std::vector<int> out;
    for (int k = 1; k <= m.ChosenCount; ++k) out.push_back(place_of_item(m, k));
    return out;
}

TEST(PlaceOfItem, WholeConstructionTakesPlaceOneAndPlaceFiveIsKeptFree) {
    EXPECT_EQ(places({1, 2, 5}), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(places({4, 1, 2, 3, 5, 6}), (std::vector<int>{1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(places({1, 4, 2}), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(places({1, 2, 3, 5, 6, 7}), (std::vector<int>{2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(places({1, 2, 3, 4, 5, 6, 7}), (std::vector<int>{2, 3, 4, 1, 6, 7, 8}));
}

TEST(PlaceOfItem, NoItemGivesKPlusOne) {
    WorkingModel m;
    EXPECT_EQ(place_of_item(m, 0), 1);
    EXPECT_EQ(place_of_item(m, -2), -1);
}

struct OriginCase {
    char layout;
    int variant;
    int place;
    int dx, dy, page;
};

TEST(PlaceOrigin, QuartersAndReactionShiftsPerVariant) {
    const OriginCase cases[] = {
        {'+', 1, 1, 0, 0, 0},      {'+', 1, 2, 320, 0, 0},    {'+', 1, 3, 0, 95, 0},
        {'+', 1, 4, 320, 95, 0},   {'+', 1, 5, 0, 0, 1},      {'+', 1, 8, 320, 95, 1},
        {'-', 1, 1, -40, 0, 0},    {'-', 1, 2, 200, 0, 0},    {'-', 1, 7, -40, 95, 1},
        {'-', 4, 2, 179, 0, 0},    {'-', 4, 3, -40, 95, 0},   {'-', 22, 6, 210, 0, 1},
        {'-', 22, 5, -30, 0, 1},   {'-', 23, 4, 190, 95, 0},  {'-', 23, 1, -40, 0, 0},
        {'+', 22, 6, 320, 0, 1},
    };
    for (const OriginCase& c : cases) {
        WorkingModel m;
        m.Variant = c.variant;
        m.SchemeLayout = c.layout == '+' ? SchemeMode::Bodies : SchemeMode::Reactions;
        m.SchemeOriginX = 240;
        m.SchemeOriginY = 80;
        Raster r;
        r.set_drawing_page(c.page == 0 ? 3 : 0);
        EXPECT_EQ(place_origin(r, m, c.place), (PixelPoint{240 + c.dx, 80 + c.dy}))
            << c.layout << " variant " << c.variant << " place " << c.place;
        EXPECT_EQ(r.drawing_page(), c.page);
    }
}

TEST(ModelPixel, SevenPixelsPerUnitStretchedAcrossAndHalvesToEven) {
    const PixelPoint o{240, 80};
    EXPECT_EQ(model_pixel(o, -9, 4), (PixelPoint{100, 52}));
    EXPECT_EQ(model_pixel(o, -5, 2), (PixelPoint{162, 66}));  // -77.8 across
    EXPECT_EQ(model_pixel(o, 0, 0.5), (PixelPoint{240, 76}));  // 3.5 -> 4
    EXPECT_EQ(model_pixel(o, 0, 1.5), (PixelPoint{240, 70}));  // 10.5 -> 10
    EXPECT_EQ(model_pixel(o, -4.5, -2.5), (PixelPoint{170, 98}));  // -70 exactly; 17.5 -> 18
}

}  // namespace
}  // namespace q4
