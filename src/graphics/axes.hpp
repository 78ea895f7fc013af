#pragma once
// The axis pictures: five pairs of axes in five cells of one graphics page, one of them
// highlighted red, from which the student marks the axes of a projection equation.

#include "data/run.hpp"
#include "platform/raster.hpp"

namespace q4 {

inline constexpr int kAxisPictures = 5;

// Opens the graphics screen, moves the highlight from cell to cell on every line until
// the line is "y" (in any of its four forms), closes the screen and returns the picture
// 1..5.
int choose_axis_picture(Run& run);

// The frame, the five pictures, and cell k filled red.
void draw_axis_pictures(Raster& r, int k);

// The cell grid and the key-hint bar.
void draw_axis_frame(Raster& r);

// Fills the background of cell k (1..5) in the current fill colour.
void fill_axis_cell(Raster& r, int k);

}  // namespace q4
