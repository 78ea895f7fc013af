#pragma once
// The frame of a picture page (the reaction catalogue, the axis pictures): white lines
// three pixels wide on the blue ground that part the cells, the rectangle round rows
// 0..190, and under it the key-hint bar of coloured boxes with their texts in white.

#include <initializer_list>

#include "graphics/placement.hpp"
#include "platform/raster.hpp"

namespace q4 {

struct FrameLine {
    int x1, y1, x2, y2;
};

// A box of the key-hint bar: columns x1..x2 of rows 190..200 filled in colour, its text
// written from column text_x on.
struct KeyBox {
    int x1, x2, colour, text_x;
    const char* text;
};

// The centre of cell 0..11 of the page of four columns and three rows, row by row.
PixelPoint cell_centre(int cell);

// The lines between the cells, then the rectangle round them; leaves the background blue,
// the colour white and the lines thin.
void draw_page_cells(Raster& r, std::initializer_list<FrameLine> lines);

// The boxes in their order (a later one covers an earlier one where they meet), then
// every text in white.
void draw_key_boxes(Raster& r, std::initializer_list<KeyBox> boxes);

}  // namespace q4
