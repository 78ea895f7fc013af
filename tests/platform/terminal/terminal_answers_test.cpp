#include "platform/terminal/terminal_answers.hpp"

#include <gtest/gtest.h>

namespace q4 {
namespace {

TEST(TerminalAnswers, TellsKittySixelAndTheCellSize) {
    const TerminalAnswers kitty =
        parse_terminal_answers("\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;22c");
    EXPECT_TRUE(kitty.kitty);
    EXPECT_FALSE(kitty.sixel);
    EXPECT_TRUE(kitty.complete);
    EXPECT_EQ(kitty.cell_width, 10);
    EXPECT_EQ(kitty.cell_height, 20);

    const TerminalAnswers sixel = parse_terminal_answers("\x1b[?63;1;2;4;6;9;15;22c");
    EXPECT_TRUE(sixel.sixel);
    EXPECT_FALSE(sixel.kitty);
    EXPECT_TRUE(sixel.complete);

    // "42" or "14" is not 4; an error answer to the kitty query is no support.
    const TerminalAnswers none =
        parse_terminal_answers("\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?1;2;42;14c");
    EXPECT_FALSE(none.kitty);
    EXPECT_FALSE(none.sixel);
    EXPECT_TRUE(none.complete);
}

TEST(TerminalAnswers, KeepsKeysTypedMeanwhileAndWaitsForDa1) {
    const TerminalAnswers a = parse_terminal_answers("7\x1b[6;16;8t\r");
    EXPECT_EQ(a.typed, "7\r");
    EXPECT_FALSE(a.complete);
    EXPECT_EQ(a.cell_width, 8);
    const TerminalAnswers cut = parse_terminal_answers("\x1b[?62;4");
    EXPECT_FALSE(cut.complete);
    EXPECT_FALSE(cut.sixel);
}

}  // namespace
}  // namespace q4

namespace q4 {
namespace {

TEST(TerminalAnswers, OnlyCellSizesAScreenCanHaveAreBelieved) {
    struct Case {
        const char* answer;  // to CSI 16 t, before DA1
        TerminalSize size;   // cols, rows and the window's pixels as TIOCGWINSZ tells
        CellPixels cell;
    };
    const Case cases[] = {
        {"\x1b[6;20;10t", {100, 30, 0, 0}, {10, 20}},
        {"\x1b[6;256;256t", {100, 30, 0, 0}, {256, 256}},
        {"\x1b[6;100000;100000t", {100, 30, 0, 0}, {8, 16}},
        {"\x1b[6;257;10t", {100, 30, 1000, 600}, {10, 20}},  // then the window's pixels
        {"\x1b[6;20;0t", {100, 30, 1000, 600}, {10, 20}},
        {"\x1b[6;99999999999999999999;9t", {100, 30, 0, 0}, {8, 16}},
        {"\x1b[6;-20;10t", {100, 30, 0, 0}, {8, 16}},
        {"", {100, 30, 65535, 65535}, {8, 16}},  // 655 pixels a cell
        {"", {100, 30, 800, 600}, {8, 20}},
        {"", {0, 0, 800, 600}, {8, 16}},
        {"\x1b[4;100000;100000t", {80, 25, 0, 0}, {8, 16}},  // a window size is no cell size
    };
    for (const Case& c : cases) {
        const std::string bytes = std::string(c.answer) + "\x1b[?62;4c";
        const CellPixels got = cell_pixels(parse_terminal_answers(bytes), c.size);
        EXPECT_EQ(got.width, c.cell.width) << bytes.substr(1) << " in " << c.size.width_px;
        EXPECT_EQ(got.height, c.cell.height) << bytes.substr(1) << " in " << c.size.width_px;
    }
}

}  // namespace
}  // namespace q4
