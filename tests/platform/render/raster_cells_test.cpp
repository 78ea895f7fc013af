#include "platform/render/raster_cells.hpp"

#include <gtest/gtest.h>

#include "platform/font8x8.hpp"
#include "platform/utf8.hpp"

namespace q4 {
namespace {

// A few patterns of our own, so that the tests do not depend on the drawing of the font.
const Glyph kP{0x7C, 0x66, 0x66, 0x7C, 0x60, 0x60, 0x60, 0x00};   // P and Р alike
const Glyph kYa{0x3E, 0x66, 0x66, 0x3E, 0x36, 0x66, 0x66, 0x00};  // Я
const Glyph kA{0x00, 0x00, 0x3C, 0x06, 0x3E, 0x66, 0x3E, 0x00};
const Glyph kB{0x60, 0x60, 0x7C, 0x66, 0x66, 0x66, 0x7C, 0x00};
const Glyph kDash{0x00, 0x00, 0x00, 0x7E, 0x00, 0x00, 0x00, 0x00};

GlyphIndex test_glyphs() {
    return GlyphIndex({{U'-', kDash}, {U'P', kP}, {U'a', kA}, {U'b', kB}, {U'Р', kP}, {U'Я', kYa}});
}

const Glyph& test_glyph(char32_t c) {
    static const Glyph kBlank{};
    switch (c) {
        case U' ': return kBlank;
        case U'-': return kDash;
        case U'P':
        case U'Р': return kP;
        case U'Я': return kYa;
        case U'a': return kA;
        default: return kB;
    }
}

IndexedImage page(std::uint8_t colour) {
    IndexedImage img(640, 200);
    std::fill(img.px.begin(), img.px.end(), colour);
    return img;
}

void fill(IndexedImage& img, int x1, int y1, int x2, int y2, std::uint8_t c) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) img.at(x, y) = c;
}

// Draws like the raster's text: dots in the colour, the background left as it is.
void text(IndexedImage& img, int x, int y, std::u32string_view s, std::uint8_t c) {
    for (char32_t ch : s) {
        const Glyph& g = test_glyph(ch);
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b)
                if (g[static_cast<std::size_t>(r)] & (0x80 >> b)) img.at(x + b, y + r) = c;
        x += 8;
    }
}

std::u32string row_chars(const CellGrid& g, int row, int col, int len) {
    std::u32string s;
    for (int c = col; c < col + len; ++c) s += g.at(c, row).ch;
    return s;
}

TEST(RasterCells, TextAnywhereOnThePageComesBackAsCharactersInTheNearestCells) {
    // As under a scheme: a magenta bar at the bottom, a white text on it that stands
    // neither on a column nor on a row of cells.
    IndexedImage img = page(1);
    fill(img, 0, 190, 639, 199, 5);
    text(img, 150, 191, U"ab", 15);
    RasterCells rc(test_glyphs());
    const CellGrid g = rc.convert(img);

    EXPECT_EQ(row_chars(g, 24, 18, 4), U" ab ");
    EXPECT_EQ(g.at(19, 24), (TermCell{U'a', 15, 5, false}));
    EXPECT_EQ(g.at(20, 24), (TermCell{U'b', 15, 5, false}));
    EXPECT_EQ(g.at(40, 24), (TermCell{U' ', 15, 5, false}));
    // The row above shows the edge of the bar, and no piece of the letters in it.
    EXPECT_EQ(g.at(30, 23).ch, U'\u28C0');
    EXPECT_EQ(g.at(30, 23).fg, 5);
    EXPECT_EQ(g.at(30, 23).bg, 1);
    EXPECT_EQ(g.at(19, 23), g.at(30, 23));
    EXPECT_EQ(g.at(20, 23), g.at(30, 23));
}

TEST(RasterCells, BlankBoxesBetweenWordsOfOneTextAreItsSpaces) {
    // A title strip like the one over the reactions panel: the bar begins two pixels
    // below the top of its row of cells, the text one pixel lower.
    IndexedImage img = page(1);
    fill(img, 0, 2, 639, 11, 3);
    text(img, 8, 3, U"a b", 15);
    text(img, 200, 3, U"a  b", 15);
    text(img, 400, 3, U"a    b", 15);  // too far apart to be one text
    text(img, 600, 3, U"a b", 15);
    fill(img, 612, 5, 612, 6, 4);        // something drawn between the words
    RasterCells rc(test_glyphs());
    const CellGrid g = rc.convert(img);
    const TermCell space{U' ', 15, 3, false};
    EXPECT_EQ(row_chars(g, 0, 1, 3), U"a b");
    EXPECT_EQ(g.at(2, 0), space);
    EXPECT_EQ(row_chars(g, 0, 25, 4), U"a  b");
    EXPECT_EQ(g.at(26, 0), space);
    EXPECT_EQ(g.at(27, 0), space);
    EXPECT_EQ(g.at(51, 0).ch, U'\u2809') << "the edge of the strip, no space";
    EXPECT_NE(g.at(76, 0), space);
}

TEST(RasterCells, AWordWithACyrillicOnlyLetterIsReadAsCyrillic) {
    IndexedImage img = page(1);
    text(img, 100, 40, U"РЯ", 14);
    text(img, 300, 40, U"P", 14);  // alone: the Latin letter, first in the font
    RasterCells rc(test_glyphs());
    const CellGrid g = rc.convert(img);
    EXPECT_EQ(row_chars(g, 5, 13, 2), U"РЯ");
    EXPECT_EQ(g.at(38, 5).ch, U'P');
}

TEST(RasterCells, ALonePunctuationMarkStaysADrawingButNotInsideAWord) {
    IndexedImage img = page(1);
    text(img, 304, 96, U"-", 15);
    text(img, 200, 160, U"a-b", 15);
    RasterCells rc(test_glyphs());
    const CellGrid g = rc.convert(img);
    EXPECT_EQ(g.at(38, 12).ch, U'\u2812') << "the dash as braille dots";
    EXPECT_EQ(g.at(38, 12).fg, 15);
    EXPECT_EQ(row_chars(g, 20, 25, 3), U"a-b");
}

TEST(RasterCells, GlyphsThatJoinTheirNeighboursAreNeverTakenForText) {
    // An underscore and a frame line look exactly like a drawn line, row after row.
    const Glyph underscore{0, 0, 0, 0, 0, 0, 0, 0xFF};
    const Glyph frame{0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};
    GlyphIndex glyphs({{U'_', underscore}, {U'\u2502', frame}, {U'a', kA}});
    EXPECT_EQ(glyphs.find(glyph_bits(underscore)), nullptr);
    EXPECT_EQ(glyphs.find(glyph_bits(frame)), nullptr);
    ASSERT_NE(glyphs.find(glyph_bits(kA)), nullptr);

    IndexedImage img = page(1);
    fill(img, 0, 15, 639, 15, 15);
    RasterCells rc(glyphs);
    EXPECT_EQ(rc.convert(img).at(40, 1).ch, U'\u28C0');
}

TEST(RasterCells, LinesBecomeBrailleAndAreasBecomeQuarterBlocks) {
    IndexedImage img = page(1);
    fill(img, 0, 3, 639, 3, 15);       // a thin line through the top row of cells
    fill(img, 80, 80, 87, 83, 4);      // the top half of cell (10, 10)
    fill(img, 160, 160, 167, 167, 2);  // all of cell (20, 20)
    fill(img, 240, 80, 243, 87, 6);    // the left half of cell (30, 10)
    RasterCells rc(test_glyphs());
    const CellGrid g = rc.convert(img);
    EXPECT_EQ(g.at(0, 0), (TermCell{U'\u2812', 15, 1, false}));
    EXPECT_EQ(g.at(79, 0), (TermCell{U'\u2812', 15, 1, false}));
    EXPECT_EQ(g.at(10, 10), (TermCell{U'\u2580', 4, 1, false}));
    EXPECT_EQ(g.at(30, 10), (TermCell{U'\u258C', 6, 1, false}));
    EXPECT_EQ(g.at(20, 20).ch, U' ');
    EXPECT_EQ(g.at(20, 20).bg, 2);
    EXPECT_EQ(g.at(5, 5), (TermCell{U' ', 15, 1, false}));
}

TEST(RasterCells, TheProgramsOwnFontIsReadBack) {
    const std::u32string words = U"Реакции связей";
    for (char32_t c : words)
        if (c != U' ' && !font_has(c))
            GTEST_SKIP() << "the font has no glyph for U+" << std::hex << unsigned(c);
    Raster r;
    r.set_background(1);
    r.set_fill(3);
    r.bar(481, 2, 637, 11);
    r.set_color(15);
    r.text_at(488, 3, utf8_encode(words));
    RasterCells rc(GlyphIndex::from_font());
    const CellGrid g = rc.convert(visible_image(r));
    EXPECT_EQ(row_chars(g, 0, 61, static_cast<int>(words.size())), words);
    EXPECT_EQ(g.at(61, 0).fg, 15);
    EXPECT_EQ(g.at(61, 0).bg, 3);
}

}  // namespace
}  // namespace q4
