#include "graphics/placement.hpp"

#include "graphics/geometry.hpp"

namespace q4 {

namespace {

constexpr int kWholeConstruction = 4;

bool left_place(int place) { return place % 2 == 1; }
bool top_place(int place) { return (place - 1) % 4 < 2; }

}  // namespace

SchemeShift reactions_shift(int variant) {
    switch (variant) {
        case 4: return {40, 141};
        case 22: return {30, 110};
        case 23: return {40, 130};
        default: return {40, 120};
    }
}

int place_of_item(const WorkingModel& m, int k) {
    bool whole_before = false;
    for (int i = 1; i <= k; ++i)
        if (m.ChosenSystem.at(i) == kWholeConstruction) whole_before = true;
    int place = whole_before ? k : k + 1;
    if (place > 4) ++place;
    if (k >= 1 && m.ChosenSystem.at(k) == kWholeConstruction) place = 1;
    return place;
}

int page_of_place(int place) { return place < 5 ? 0 : 1; }

PixelPoint place_origin(Raster& r, const WorkingModel& m, int place) {
    r.set_drawing_page(page_of_place(place));
    int dx = left_place(place) ? 0 : 320;
    if (m.SchemeLayout == SchemeMode::Reactions) {
        const SchemeShift s = reactions_shift(m.Variant);
        dx = left_place(place) ? -s.left : 320 - s.right;
    }
    const int dy = top_place(place) ? 0 : 95;
    return {m.SchemeOriginX + dx, m.SchemeOriginY + dy};
}

PixelPoint model_pixel(PixelPoint origin, double cx, double cy) {
    const double across = kPixelsPerUnit * cx * Raster::kYAspect / Raster::kXAspect;
    return {origin.x + round_half_even(across), origin.y - round_half_even(kPixelsPerUnit * cy)};
}

PixelPoint point_pixel(const WorkingModel& m, PixelPoint origin, int s, int p) {
    const Pair& xy = m.PointXY.at(s, p);
    return model_pixel(origin, xy.at(1), xy.at(2));
}

}  // namespace q4
