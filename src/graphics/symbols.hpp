#pragma once
// One reaction symbol: force arrows with their labels and at most one moment arc. The
// same drawing serves the schemes, the picture catalogue, the list of recent reactions
// and the axis pictures.

#include <string_view>

#include "platform/raster.hpp"

namespace q4 {

// Arrow from (x, y) at `angle` degrees (0 right, 90 up), in the current colour and line
// thickness, labelled label_h or label_v according to its direction.
void draw_force_arrow(Raster& r, int x, int y, int angle, int length, std::string_view label_h,
                      std::string_view label_v);

// Arc around (x, y) from start to end degrees; sense '+' puts a head at the end
// (counter-clockwise moment), '-' at the start (clockwise); any other sense draws the arc
// alone. The heads are shaped for the arc from 150 to 30 that every caller uses.
void draw_moment_arc(Raster& r, int x, int y, int start, int end, int radius,
                     std::string_view label, char sense);

// The mark of a free angle: an arc around (x, y) from the reference direction 0 to
// `angle` degrees, with a head of two 12-pixel strokes in the fixed directions f1 and f2
// at its end.
void draw_angle_mark(Raster& r, int x, int y, int angle, int radius, int f1, int f2);

// The symbol of reaction picture `code` (1..31) with its arrows starting at (x, y), in
// `color`. slant_mode '+' draws the free directions at 45 and 135 degrees (the catalogue);
// any other character at angle_a and angle_b (the schemes). label_1 names horizontal
// components, label_2 vertical ones, label_3 the moment. Codes outside 2..31 draw nothing.
void draw_reaction_symbol(Raster& r, int code, int x, int y, int length, int angle_a,
                          int angle_b, int color, int arc_start, int arc_end, int radius,
                          char slant_mode, std::string_view label_1, std::string_view label_2,
                          std::string_view label_3);

}  // namespace q4
