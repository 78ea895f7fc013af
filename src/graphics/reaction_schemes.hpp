#pragma once
// The schemes of the reactions step: the reactions entered so far drawn at their points,
// and the point being answered made to blink.

#include <string_view>

#include "data/run.hpp"
#include "data/working_model.hpp"
#include "platform/raster.hpp"

namespace q4 {

// The colour table has the shape of PointColour: a colour per system and point.
using PointColours = PerPoint<int>;

// The symbol of `code` at point `point` of item `item`, starting at (x, y). Free
// directions are taken from PointAngleA/B of the item's system.
void draw_point_reactions(Raster& r, const WorkingModel& m, int code, int item, int point,
                          int length, int x, int y, int radius, int color,
                          std::string_view label_1, std::string_view label_2,
                          std::string_view label_3);

// The scheme pages with the reactions of every point answered so far (ProgressSystem,
// ProgressPoint), without component names.
void draw_reaction_schemes(Raster& r, const WorkingModel& m, const PointColours& colors);

// Alternates point 1 between its colour and yellow (and point 2, when item_2 is not 0,
// the other way round) in halves of 500 ms until a key has been pressed; the key is tested
// only after both halves.
void blink_points(Run& run, const PointColours& colors, int item_1, int point_1, int item_2,
                  int point_2);

// Draws the reaction schemes, shows page 0 (and page 1 when it is used) blinking until a
// line is typed, and closes the graphics screen the caller opened.
void show_reaction_schemes(Run& run, const PointColours& colors, int item_1, int point_1,
                           int item_2, int point_2);

}  // namespace q4
