#pragma once
// The catalogue of the 31 reaction pictures on three pages of cells, with the key-hint
// bar along the bottom and the red highlight of the current picture.

#include "platform/raster.hpp"

namespace q4 {

inline constexpr int kCataloguePages = 3;

// Pictures on a catalogue page: 12 on pages 1 and 2, 7 on page 3.
int pictures_on_page(int page);

// The cell grid and the key-hint bar common to the three pages.
void draw_key_panel(Raster& r);

// Page 1, 2 or 3 on the drawing page, which the caller has cleared.
void draw_picture_page(Raster& r, int page);

// Fills the background of the picture at `position` of `page` in `colour` (4 to mark it,
// 1 to take the mark off again).
void highlight_picture(Raster& r, int page, int position, int colour);

}  // namespace q4
