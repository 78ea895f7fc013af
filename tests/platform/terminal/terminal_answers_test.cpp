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
