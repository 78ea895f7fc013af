#include "platform/render/raster_cells.hpp"

#include <gtest/gtest.h>

#include "graphics/catalogue.hpp"
#include "platform/font8x8.hpp"
#include "platform/palette.hpp"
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

namespace q4 {
namespace {

using namespace colour;

struct GridCase {
    int cols, rows;
    GridSize grid;
};

TEST(RasterCells, APictureTakesTheLargestGridOfTheTextScreensShapeThatFits) {
    const GridCase cases[] = {
        {80, 25, {80, 25}},     {200, 60, {192, 60}}, {120, 40, {120, 37}},
        {100, 31, {99, 31}},    {300, 40, {128, 40}}, {81, 100, {81, 25}},
        {2000, 900, {640, 200}},  // one cell for every 8x8... and no more than a pixel a cell
    };
    for (const GridCase& c : cases)
        EXPECT_EQ(picture_grid(c.cols, c.rows), c.grid) << c.cols << "x" << c.rows;
}

std::u32string row_text(const CellGrid& g, int row) {
    std::u32string s;
    for (int c = 0; c < g.cols(); ++c) s += g.at(c, row).ch;
    return s;
}

// The row holding `text` as consecutive cells, or -1; its first column in `col`.
int find_row(const CellGrid& g, std::u32string_view text, int& col) {
    for (int r = 0; r < g.rows(); ++r) {
        const std::size_t at = row_text(g, r).find(text);
        if (at != std::u32string::npos) {
            col = static_cast<int>(at);
            return r;
        }
    }
    return -1;
}

// Whether a cell shows something in colour c: its dots or blocks, or its whole ground.
bool shows(const TermCell& t, int c) { return t.bg == c || (t.ch != U' ' && t.fg == c); }

// The cell of n over `length` pixels that pixel p falls in, when each cell begins at the
// first pixel at or after its share of the length.
int cell_of(int p, int n, int length) { return ((p + 1) * n - 1) / length; }

TEST(RasterCells, CataloguePageOneReadsAtEveryTerminalSize) {
    for (const bool marked : {false, true}) {
        Raster r;
        draw_picture_page(r, 1);
        if (marked) highlight_picture(r, 1, 1, kRed);
        RasterCells rc(GlyphIndex::from_font());
        for (const GridSize size : {GridSize{80, 25}, GridSize{120, 37}, GridSize{192, 60}}) {
            SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.rows) +
                         (marked ? ", picture 1 marked" : ""));
            const CellGrid g = rc.convert(visible_image(r), size);
            ASSERT_EQ(g.cols(), size.cols);
            ASSERT_EQ(g.rows(), size.rows);
            // The two lines of picture 1, one under the other, in its cell of the grid.
            int col1 = 0, col2 = 0;
            const int row1 = find_row(g, U"Р Е А К Ц И И", col1);
            const int row2 = find_row(g, U"Н Е Т", col2);
            ASSERT_GE(row1, 0);
            ASSERT_GT(row2, row1);
            EXPECT_LT(col1 + 13, size.cols / 4);
            EXPECT_GT(col2, col1);
            EXPECT_EQ(g.at(col1, row1), (TermCell{U'Р', kWhite, marked ? std::uint8_t{kRed} : std::uint8_t{kBlue}, false}));
            // The key hints on one row, each in white on its own bar.
            struct Hint {
                std::u32string_view text;
                int x0, x1, colour;
            };
            const Hint hints[] = {{U"Помощь: s Enter", 0, 133, kLightGrey},
                                  {U"Поиск: Enter", 129, 237, kCyan},
                                  {U"Отметить: y Enter", 234, 381, kMagenta},
                                  {U"Возврат: r Enter", 377, 517, kGreen},
                                  {U"Выход: n Enter", 513, 640, kBrown}};
            int bar_row = -1;
            for (const Hint& h : hints) {
                int col = 0;
                const int row = find_row(g, h.text, col);
                ASSERT_GE(row, 0) << utf8_encode(std::u32string(h.text));
                if (bar_row < 0) bar_row = row;
                EXPECT_EQ(row, bar_row);
                EXPECT_GE(col * 640, h.x0 * size.cols);
                EXPECT_LE((col + static_cast<int>(h.text.size())) * 640, h.x1 * size.cols);
                for (std::size_t k = 0; k < h.text.size(); ++k)
                    EXPECT_EQ(g.at(col + static_cast<int>(k), row).bg, h.colour);
            }
            // The lines of the grid, in every row and column they cross.
            for (int row = 0; row < cell_of(189, size.rows, 200); ++row)
                for (int x : {160, 320, 480})
                    EXPECT_TRUE(shows(g.at(cell_of(x, size.cols, 640), row), kWhite))
                        << "x " << x << ", row " << row;
            for (int col = 0; col < size.cols; ++col)
                for (int y : {64, 127})
                    EXPECT_TRUE(shows(g.at(col, cell_of(y, size.rows, 200)), kWhite))
                        << "y " << y << ", column " << col;
            // The arrow of picture 2 (+x from (240, 32), 26 pixels), cell by cell.
            for (int col = cell_of(240, size.cols, 640); col <= cell_of(266, size.cols, 640); ++col)
                EXPECT_TRUE(shows(g.at(col, cell_of(32, size.rows, 200)), kWhite))
                    << "arrow, column " << col;
        }
    }
}

TEST(RasterCells, ALineOnePixelThinShowsAtEverySize) {
    Raster r;
    r.set_background(kBlue);
    r.set_color(kYellow);
    r.set_line(LineStyle::Solid, 1);
    r.line(0, 101, 639, 101);
    r.line(333, 0, 333, 199);
    r.line(10, 10, 300, 190);
    const IndexedImage page = visible_image(r);
    RasterCells rc(GlyphIndex::from_font());
    for (const GridSize size : {GridSize{80, 25}, GridSize{99, 31}, GridSize{192, 60}, GridSize{640, 200}}) {
        const CellGrid g = rc.convert(page, size);
        // Every pixel of the lines is under a cell that shows it.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x) {
                if (page.at(x, y) != kYellow) continue;
                ASSERT_TRUE(
                    shows(g.at(cell_of(x, size.cols, 640), cell_of(y, size.rows, 200)), kYellow))
                    << size.cols << "x" << size.rows << ": pixel " << x << "," << y;
            }
        // And nothing else: the cells away from the lines are plain blue.
        EXPECT_EQ(g.at(size.cols * 7 / 8, size.rows / 8), (TermCell{U' ', kWhite, kBlue, false}));
    }
}

}  // namespace
}  // namespace q4
