#include "platform/terminal/cell_renderer.hpp"

#include <gtest/gtest.h>

namespace q4 {
namespace {

CellGrid blank(std::uint8_t attr) {
    TextScreen s;
    s.set_attr(attr);
    s.clear_window();
    return cells_from_text(s);
}

TermCell cell(char32_t ch, std::uint8_t attr) {
    return TermCell{ch, static_cast<std::uint8_t>(attr & 15),
                    static_cast<std::uint8_t>((attr >> 4) & 7), (attr & 0x80) != 0};
}

TEST(CellRenderer, FirstFrameWritesEveryCellFromTheTopLeftInItsColours) {
    CellRenderer r(ColourMode::Ansi16);
    CellGrid g = blank(0x1E);
    g.at(0, 0) = cell(U'Д', 0x1E);
    std::string out;
    r.render(g, std::nullopt, out);
    EXPECT_EQ(out.rfind("\x1b[1H\x1b[0;93;44mД ", 0), 0u) << out.substr(0, 40);
    // 2000 cells, one UTF-8 letter of two bytes, a move to the start of every other row,
    // one colour change, and the cursor hidden.
    EXPECT_LT(out.size(), 2000u + 1 + 24 * 8 + 16 + 6);
    EXPECT_NE(out.find("\x1b[25H"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 6), "\x1b[?25l");
}

TEST(CellRenderer, MapsThePcColoursAndBlinkingToSgr) {
    struct Case {
        std::uint8_t attr;
        const char* sgr;
    };
    const Case cases[] = {
        {0x1E, "\x1b[0;93;44m"},   // yellow on blue
        {0x3F, "\x1b[0;97;46m"},   // white on cyan
        {0x4E, "\x1b[0;93;41m"},   // yellow on red
        {0x5F, "\x1b[0;97;45m"},   // white on magenta
        {0x6F, "\x1b[0;97;43m"},   // white on brown
        {0x74, "\x1b[0;31;47m"},   // red on light grey
        {0x71, "\x1b[0;34;47m"},   // blue on light grey
        {0x08, "\x1b[0;90;40m"},   // dark grey
        {0x9E, "\x1b[0;5;93;44m"}, // blinking yellow on blue
        {0xF1, "\x1b[0;5;34;47m"}, // blinking blue on light grey
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellRenderer::full_sgr(cell(U'x', c.attr), ColourMode::Ansi16), c.sgr)
            << int(c.attr);
    EXPECT_EQ(CellRenderer::full_sgr(cell(U'x', 0x1E), ColourMode::Direct),
              "\x1b[0;38;2;255;255;85;48;2;0;0;170m");
    TermCell bright_bg{U' ', 0, 13, false};  // graphics cells may have any background
    EXPECT_EQ(CellRenderer::full_sgr(bright_bg, ColourMode::Ansi16), "\x1b[0;30;105m");
}

TEST(CellRenderer, ATypedCharacterAtTheCursorCostsOnlyItsBytes) {
    CellRenderer r(ColourMode::Ansi16);
    CellGrid g = blank(0x1E);
    std::string out;
    r.render(g, CursorAt{10, 4}, out);
    ASSERT_NE(out.find("\x1b[5;11H\x1b[?25h"), std::string::npos);

    g.at(10, 4) = cell(U'ы', 0x1E);
    out.clear();
    r.render(g, CursorAt{11, 4}, out);
    EXPECT_EQ(out, "ы");

    // Backspace: one step back, a blank, one step back again.
    g.at(10, 4) = cell(U' ', 0x1E);
    out.clear();
    r.render(g, CursorAt{10, 4}, out);
    EXPECT_EQ(out, "\x1b[D \x1b[D");

    out.clear();
    r.render(g, CursorAt{10, 4}, out);
    EXPECT_EQ(out, "");
}

TEST(CellRenderer, WritesOnlyChangedCellsAndOnlyChangedColours) {
    CellRenderer r(ColourMode::Ansi16);
    CellGrid g = blank(0x1E);
    std::string out;
    r.render(g, std::nullopt, out);

    g.at(39, 11) = cell(U'E', 0x9E);  // blinking
    g.at(40, 11) = cell(U'n', 0x1E);
    g.at(5, 20) = cell(U'z', 0x4E);
    out.clear();
    r.render(g, std::nullopt, out);
    EXPECT_EQ(out,
              "\x1b[12;40H\x1b[5mE\x1b[25mn\x1b[21;6H\x1b[41mz");  // the foreground stays yellow
}

TEST(CellRenderer, RewritesAShortGapInsteadOfMovingOverIt) {
    CellRenderer r(ColourMode::Ansi16);
    CellGrid g = blank(0x1E);
    std::string out;
    r.render(g, std::nullopt, out);
    g.at(10, 3) = cell(U'a', 0x1E);
    g.at(12, 3) = cell(U'b', 0x1E);
    g.at(30, 3) = cell(U'c', 0x1E);
    out.clear();
    r.render(g, std::nullopt, out);
    EXPECT_EQ(out, "\x1b[4;11Ha b\x1b[17Cc");
}

TEST(CellRenderer, CentresTheScreenAndTrustsNoPositionAfterTheLastColumn) {
    CellRenderer r(ColourMode::Ansi16);
    r.set_geometry(10, 3, 100);
    CellGrid g = blank(0x07);
    std::string out;
    r.render(g, std::nullopt, out);
    EXPECT_EQ(out.rfind("\x1b[4;11H", 0), 0u);
    EXPECT_NE(out.find("\x1b[28;11H"), std::string::npos);  // the last row

    // An 80-column terminal: after its last column the cursor must be placed again.
    CellRenderer s(ColourMode::Ansi16);
    s.render(g, std::nullopt, out);
    g.at(79, 0) = cell(U'x', 0x07);
    g.at(0, 1) = cell(U'y', 0x07);
    out.clear();
    s.render(g, std::nullopt, out);
    EXPECT_EQ(out, "\x1b[1;80Hx\x1b[2Hy");
}

TEST(CellRenderer, InvalidateRedrawsEverythingAndShowsAWideCharacterAsOneCell) {
    CellRenderer r(ColourMode::Ansi16);
    CellGrid g = blank(0x1E);
    g.at(0, 0).ch = U'\u4E2D';  // a CJK character would take two cells
    g.at(1, 0).ch = U'\u0301';  // a combining accent would take none
    std::string out;
    r.render(g, std::nullopt, out);
    EXPECT_EQ(out.rfind("\x1b[1H\x1b[0;93;44m\uFFFD\uFFFD ", 0), 0u);
    const std::size_t full = out.size();
    out.clear();
    r.render(g, std::nullopt, out);
    EXPECT_EQ(out, "");
    r.invalidate();
    r.render(g, std::nullopt, out);
    EXPECT_EQ(out.size(), full);
}

}  // namespace
}  // namespace q4
