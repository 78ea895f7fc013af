#include "mainflow/title_screen.hpp"

#include <gtest/gtest.h>

#include "platform/font8x8.hpp"
#include "support/scripted_run.hpp"

namespace q4 {
namespace {

using testing::ScriptedRun;
using testing::text_at;

// The letters as the geometry says: front dots at columns 22 + 8i + bit, rows 6..13; the
// back layer one column left and one row up, drawn over the front.
TextScreen expected_letters() {
    TextScreen s;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) s.cell(c, r) = Cell{U' ', 0x57};
    const std::u32string text = U"Q - 4";
    for (int layer = 0; layer < 2; ++layer)
        for (int i = 0; i < 5; ++i) {
            const Glyph& g = font_glyph(text[static_cast<std::size_t>(i)]);
            for (int row = 0; row < 8; ++row)
                for (int bit = 0; bit < 8; ++bit)
                    if (g[static_cast<std::size_t>(row)] & (0x80 >> bit))
                        s.cell(22 + 8 * i + bit - layer, 6 + row - layer) =
                            Cell{layer ? U'░' : U' ', 0x2E};
        }
    return s;
}

TEST(TitleScreen, LettersDescriptionAndInvitation) {
    ScriptedRun r({""});
    show_title(r.console);
    ASSERT_TRUE(testing::screens_are(r, {testing::is_title_screen}));
    const TextScreen& s = r.frame(1);
    const TextScreen want = expected_letters();
    for (int row = 1; row <= 14; ++row)
        for (int col = 1; col <= 80; ++col)
            ASSERT_EQ(s.cell(col, row), want.cell(col, row)) << "column " << col << " row " << row;

    // Three lines of description, the third ending with the version; an empty line; four
    // lines of credits; the invitation. All yellow on magenta from column 11.
    const std::string third = s.row_text(17);
    EXPECT_NE(third.find("Версия 2.0."), std::string::npos);
    EXPECT_EQ(third.substr(0, third.find_last_not_of(' ') + 1).ends_with("Версия 2.0."), true);
    for (int row : {15, 16, 17, 19, 20, 21, 22}) {
        EXPECT_EQ(s.cell(10, row).ch, U' ') << row;
        EXPECT_NE(s.cell(11, row).ch, U' ') << row;
        EXPECT_EQ(s.cell(11, row).attr, 0x5E) << row;
    }
    EXPECT_EQ(s.row_text(18), std::string(80, ' '));
    EXPECT_TRUE(text_at(s, 11, 23, "                    Нажмите ", 0x5E));
    EXPECT_TRUE(text_at(s, 39, 23, "\"ENTER\"", 0xDF));
    EXPECT_TRUE(text_at(s, 46, 23, ".", 0x5E));
    EXPECT_EQ(s.cursor_row(), 24);
}

TEST(TitleScreen, BigTextDropsLettersFromTheEndThatDoNotFit) {
    TextScreen cut, fitting;
    big_text(cut, 50, 12, U'#', U'*', "ABCD");  // D would need columns 74..81
    big_text(fitting, 50, 12, U'#', U'*', "ABC");
    EXPECT_EQ(cut.text(), fitting.text());
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(cut.text_at(74, row, 7), std::string(7, ' '));

    // In a narrow window the width that counts is the window's.
    TextScreen narrow, one;
    narrow.window(1, 1, 20, 25);
    big_text(narrow, 6, 12, U'#', U'*', "AB");  // B would need columns 14..21
    big_text(one, 6, 12, U'#', U'*', "A");
    EXPECT_EQ(narrow.text(), one.text());
}

TEST(TitleScreen, BigTextKeepsTheLettersInsideTheWindowRows) {
    TextScreen low, at_nine;
    big_text(low, 5, 2, U'#', U'*', "Q");  // bottom row 3 is raised to 9
    big_text(at_nine, 5, 8, U'#', U'*', "Q");
    EXPECT_EQ(low.text(), at_nine.text());

    TextScreen deep, at_last;
    deep.window(1, 1, 80, 12);
    big_text(deep, 5, 30, U'#', U'*', "Q");  // bottom row 31 is lowered to 12
    at_last.window(1, 1, 80, 12);
    big_text(at_last, 5, 11, U'#', U'*', "Q");
    EXPECT_EQ(deep.text(), at_last.text());
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(deep.cell(col, 13).ch, U' ');
}

TEST(TitleScreen, BigCharLeavesClearDotsAndCellsOutsideTheWindow) {
    TextScreen s;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) s.cell(c, r) = Cell{U'.', 0x11};
    s.window(3, 3, 10, 10);
    s.set_attr(0x2E);
    big_char(s, -2, 8, U'Q', U'#');  // the letter's left half lies left of the window
    const Glyph& g = font_glyph(U'Q');
    for (int row = 0; row < 8; ++row)
        for (int bit = 0; bit < 8; ++bit) {
            const int col = -2 + bit;  // window-relative
            const bool set = g[static_cast<std::size_t>(row)] & (0x80 >> bit);
            const Cell want = set && col >= 1 ? Cell{U'#', 0x2E} : Cell{U'.', 0x11};
            if (col + 2 >= 1) {
                EXPECT_EQ(s.cell(col + 2, row + 3), want) << bit << "," << row;
            }
        }
    EXPECT_EQ(s.cell(1, 5), (Cell{U'.', 0x11}));
    EXPECT_EQ(s.cell(2, 5), (Cell{U'.', 0x11}));
}

}  // namespace
}  // namespace q4
