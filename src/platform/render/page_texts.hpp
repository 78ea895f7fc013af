#pragma once
// The texts drawn with the 8x8 font on a graphics page, found again wherever they stand:
// a text is a row of characters in one colour on one background, 8 pixels apart, its
// words up to three empty boxes apart. The terminal gives them back as real characters
// (raster_cells.hpp), the web page as the text of the picture.
//
// A box is read as a character when its pixels of one colour are exactly the character's
// dots and the pixels they leave open to the box's edge are all of one other colour (the
// background); pixels the dots close in (the holes of Р, А, О) may keep a colour of their
// own, as when a picture's background is filled around its letters. Of two readings of the
// same dots the one with more characters beside it wins, so that a word settles where
// each of its letters stands; a lone mark that is no letter or digit is taken for a piece
// of the drawing, and so is a row of such marks (a dashed line).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/glyph_index.hpp"
#include "platform/render/indexed_image.hpp"

namespace q4 {

struct PageText {
    int x = 0, y = 0;      // the top-left pixel of its first character's box
    std::u32string chars;  // a blank for every empty box between its words
    std::uint8_t fg = 0, bg = 0;
    bool operator==(const PageText&) const = default;
};

struct FoundTexts {
    std::vector<PageText> texts;  // by y, then by x
    // The page with every found character's dots, and the holes they close, painted in its
    // background: what is left is the drawing.
    IndexedImage drawing;
};

class PageTextFinder {
public:
    explicit PageTextFinder(GlyphIndex glyphs) : glyphs_(std::move(glyphs)) {}

    // page is 640x200.
    FoundTexts find(const IndexedImage& page);

private:
    struct Found {
        int x = 0, y = 0;  // top-left corner of the glyph's box
        std::uint64_t bits = 0;
        std::uint64_t holes = 0;  // pixels the dots close in
        std::uint8_t fg = 0, bg = 0;
        const std::vector<char32_t>* chars = nullptr;
        int right = -1;  // the next character of its text, -1 when none
        int chain = 1;   // characters in its text
    };

    void build_planes(const IndexedImage& page);
    std::uint8_t dots(int colour, int x, int y) const;
    std::uint64_t box_bits(int colour, int x, int y) const;
    void mark_busy_boxes(const IndexedImage& page);
    bool read_box(const IndexedImage& page, int x, int y, Found& out) const;
    void find_candidates(const IndexedImage& page);
    void link_texts(const IndexedImage& page);
    void select_texts();
    std::vector<PageText> gather_texts() const;

    GlyphIndex glyphs_;
    std::vector<std::uint64_t> planes_;
    std::vector<std::uint64_t> busy_;  // per row, bit x: a box starting at x is not blank
    std::vector<Found> found_;
    std::vector<int> at_;  // index into found_ by the pixel of a box's corner, -1 where none
    std::vector<std::size_t> accepted_;
};

}  // namespace q4
