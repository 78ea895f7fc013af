#pragma once
// Where the small scheme pictures go: eight places, four quarters on each of the graphics
// pages 0 and 1, and the pixel origin of the construction inside each place.

#include "data/working_model.hpp"
#include "platform/raster.hpp"

namespace q4 {

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

inline constexpr int kPixelsPerUnit = 7;

// The place 1..8 of item k of ChosenSystem. Place 1 (and 5 on the second page) belongs to
// the whole construction; the chosen systems fill the other quarters in order.
int place_of_item(const WorkingModel& m, int k);

// The page of a place: 0 for places 1..4, 1 for the others.
int page_of_place(int place);

// How far the schemes move left in the reactions layout (the left places by `left`, the
// right ones by `right` from 320), to leave the right column to the list of reactions; a
// few variants of the built-in book have their own.
struct SchemeShift {
    int left;
    int right;
};
SchemeShift reactions_shift(int variant);

// The origin of the construction in the place, for the current SchemeLayout; makes the
// place's page the drawing page.
PixelPoint place_origin(Raster& r, const WorkingModel& m, int place);

// The pixel of the model point (cx, cy) (model units, y upwards) in a place whose origin
// is at `origin`.
PixelPoint model_pixel(PixelPoint origin, double cx, double cy);

// Point p of system s in its place.
PixelPoint point_pixel(const WorkingModel& m, PixelPoint origin, int s, int p);

}  // namespace q4
