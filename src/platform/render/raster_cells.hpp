#pragma once
// A graphics page drawn with characters, for terminals without an image protocol: each
// 8x8 block of the 640x200 page is one cell (exactly 80x25). A cell's background is the
// block's main colour and its other pixels are braille or quadrant dots in the block's
// second colour; texts drawn with the 8x8 font, wherever they stand, are found and given
// back as real characters, so that they stay readable.

#include <cstdint>
#include <vector>

#include "platform/render/cell_grid.hpp"
#include "platform/render/glyph_index.hpp"
#include "platform/render/indexed_image.hpp"

namespace q4 {

class RasterCells {
public:
    explicit RasterCells(GlyphIndex glyphs) : glyphs_(std::move(glyphs)) {}

    // page is 640x200.
    CellGrid convert(const IndexedImage& page);

private:
    struct Found {
        int x = 0, y = 0;  // top-left corner of the glyph's box
        std::uint64_t bits = 0;
        std::uint8_t fg = 0, bg = 0;
        const std::vector<char32_t>* chars = nullptr;
        int chain = 1;  // glyphs in a row with it, 8 pixels apart, in its colour
    };

    void build_planes(const IndexedImage& page);
    std::uint8_t dots(int colour, int x, int y) const;
    void mark_busy_boxes(const IndexedImage& page);
    void find_candidates(const IndexedImage& page);
    void count_chains();
    void select_texts();
    char32_t pick_char(std::size_t accepted_index) const;
    void fill_word_gaps(const IndexedImage& page, CellGrid& grid) const;

    GlyphIndex glyphs_;
    std::vector<std::uint64_t> planes_;
    std::vector<std::uint64_t> busy_;  // per row, bit x: a box starting at x is not blank
    std::vector<Found> found_;
    std::vector<int> at_;  // index into found_ by pixel, -1 where none
    std::vector<std::size_t> accepted_;
};

}  // namespace q4
