#pragma once
// A graphics page drawn with characters, for terminals without an image protocol, in as
// many cells as the terminal gives it: 80x25 (each 8x8 block of the 640x200 page one
// cell) up to the whole of a large terminal. A cell's background is the main colour of
// the part of the page it shows and its other pixels are braille dots (lines) or quadrant
// blocks (areas) in the part's second colour; a dot stands for every pixel under it, so
// that a line one pixel thin shows at every size. The texts drawn with the 8x8 font are
// found (page_texts.hpp) and given back as real characters, each text as one row of
// them centred where it stood, so that it stays readable however large the picture.

#include <cstdint>
#include <vector>

#include "platform/render/cell_grid.hpp"
#include "platform/render/glyph_index.hpp"
#include "platform/render/indexed_image.hpp"
#include "platform/render/page_texts.hpp"

namespace q4 {

struct GridSize {
    int cols = CellGrid::kCols;
    int rows = CellGrid::kRows;
    bool operator==(const GridSize&) const = default;
};

// The cells a picture takes in a terminal of cols x rows (at least 80x25): the largest
// grid of the 80x25 screen's proportions that fits, so that a picture has the shape of
// the text screens around it.
GridSize picture_grid(int cols, int rows);

class RasterCells {
public:
    explicit RasterCells(GlyphIndex glyphs) : texts_(std::move(glyphs)) {}

    // page is 640x200; the grid 80x25.
    CellGrid convert(const IndexedImage& page) { return convert(page, GridSize{}); }
    // page is 640x200; size.cols 1..640 and size.rows 1..200.
    CellGrid convert(const IndexedImage& page, GridSize size);

private:
    PageTextFinder texts_;
};

}  // namespace q4
