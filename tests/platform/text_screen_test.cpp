#include "platform/text_screen.hpp"

#include <gtest/gtest.h>

namespace q4 {
namespace {

TEST(TextScreen, WritesRelativeToWindowAndWrapsAtItsRightEdge) {
    TextScreen s;
    s.set_attr(0x1E);
    s.window(11, 15, 14, 16);
    s.clear_window();
    s.write_text("abcdef");
    EXPECT_EQ(s.text_at(11, 15, 4), "abcd");
    EXPECT_EQ(s.text_at(11, 16, 4), "ef  ");
    EXPECT_EQ(s.cell(15, 15).ch, U' ');  // outside the window: untouched
    EXPECT_EQ(s.cell(15, 15).attr, 0x07);
    EXPECT_EQ(s.cell(12, 16).attr, 0x1E);
}

TEST(TextScreen, NewLineOnLastRowScrollsOnlyTheWindow) {
    TextScreen s;
    s.go_to(1, 1);
    s.write_text("top");
    s.window(1, 2, 80, 3);
    s.write_text("one");
    s.new_line();
    s.write_text("two");
    s.new_line();
    s.write_text("три");
    EXPECT_EQ(s.text_at(1, 1, 3), "top");
    EXPECT_EQ(s.text_at(1, 2, 3), "two");
    EXPECT_EQ(s.text_at(1, 3, 3), "три");
    EXPECT_EQ(s.where_y(), 2);
}

TEST(TextScreen, WritingTheBottomRightCellScrollsAtOnce) {
    TextScreen s;
    s.window(1, 1, 3, 2);
    s.write_text("abcdef");
    EXPECT_EQ(s.text_at(1, 1, 3), "def");
    EXPECT_EQ(s.text_at(1, 2, 3), "   ");
}

TEST(TextScreen, GoToOutsideWindowKeepsCursorAndBadWindowIsIgnored) {
    TextScreen s;
    s.window(10, 10, 20, 12);
    s.go_to(3, 2);
    s.go_to(12, 1);
    EXPECT_EQ(s.where_x(), 3);
    EXPECT_EQ(s.where_y(), 2);
    s.window(5, 5, 90, 6);
    EXPECT_EQ(s.window_left(), 10);
}

TEST(TextScreen, ForegroundAboveFifteenBlinksAndBackgroundKeepsBlink) {
    TextScreen s;
    s.set_attr(0x3F);
    s.set_text_foreground(16 + 15);
    EXPECT_EQ(s.attr(), 0xBF);
    s.set_text_background(4);
    EXPECT_EQ(s.attr(), 0xCF);
    s.set_text_foreground(14);
    EXPECT_EQ(s.attr(), 0x4E);
}

TEST(TextScreen, NumbersAndClearToEndOfLine) {
    TextScreen s;
    s.write_real(-23.7703, 9, 2);
    s.write_int(-5);
    EXPECT_EQ(s.text_at(1, 1, 11), "   -23.77-5");
    s.go_to(3, 1);
    s.set_attr(0x4E);
    s.clear_to_eol();
    EXPECT_EQ(s.text_at(1, 1, 4), "    ");
    EXPECT_EQ(s.cell(80, 1).attr, 0x4E);
    EXPECT_EQ(s.cell(2, 1).attr, 0x07);
}

TEST(TextScreen, EraseBackCrossesIntoThePreviousRow) {
    TextScreen s;
    s.window(1, 1, 3, 3);
    s.write_text("abcd");
    s.erase_back();
    s.erase_back();
    EXPECT_EQ(s.text_at(1, 1, 3), "ab ");
    EXPECT_EQ(s.where_x(), 3);
    EXPECT_EQ(s.where_y(), 1);
}

}  // namespace
}  // namespace q4
