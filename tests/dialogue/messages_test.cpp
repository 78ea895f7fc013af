#include <gtest/gtest.h>

#include "dialogue/correction.hpp"
#include "dialogue/help_panel.hpp"
#include "dialogue/warning_beep.hpp"
#include "support/scripted_run.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::ScriptedRun;
using testing::text_at;

TEST(Messages, WarningBeepIs300HzFor500Ms) {
    ScriptedRun r({});
    warning_beep(r.console);
    EXPECT_EQ(r.events(), std::vector<std::string>{"beep 300 500"});
}

TEST(Messages, CorrectionMessageBeepsOnceBeforeItsEnterLine) {
    ScriptedRun r({"", "unread"});
    correction_message(r.console);
    ASSERT_TRUE(
        testing::screens_are(r, {testing::shows(25, 9, "Исправьте ошибки в решении задачи,")}));
    EXPECT_EQ(r.events(), (std::vector<std::string>{"beep 300 500", "frame 1", "input "}));
    const TextScreen& s = r.frame(1);
    EXPECT_TRUE(area_attr(s, 1, 23, 80, 25, 0x5F));
    EXPECT_TRUE(text_at(s, 38, 24, "ENTER", 0x5F));
    EXPECT_TRUE(area_attr(s, 19, 8, 63, 12, 0x4E));
    EXPECT_TRUE(area_attr(s, 19, 14, 63, 14, 0x4E));
    EXPECT_TRUE(area_attr(s, 1, 1, 80, 7, 0x1E));
    EXPECT_TRUE(area_attr(s, 64, 8, 80, 14, 0x1E));
    EXPECT_TRUE(text_at(s, 25, 9, "Исправьте ошибки в решении задачи,", 0x4E));
    EXPECT_TRUE(text_at(s, 25, 10, "затем снова обратитесь  к  данной", 0x4E));
    EXPECT_TRUE(text_at(s, 25, 11, "программе.", 0x4E));
    EXPECT_EQ(s.text_at(19, 12, 45), std::string(45, ' '));
    EXPECT_TRUE(text_at(s, 25, 13, "Нажмите ", 0x4E));
    EXPECT_TRUE(text_at(s, 33, 13, "\"ENTER\"", 0xCE));
    EXPECT_TRUE(text_at(s, 40, 13, ".", 0x4E));
    // The answer is typed on the panel's last row.
    EXPECT_EQ(s.cursor_row(), 14);
}

TEST(Messages, HelpInPagesEndsEachPageAndClearsTheScreenAfterTheLast) {
    ScriptedRun r({"page two", "", "left"});
    show_help(r.console, PanelBox{6, 3, 74, 20, 11},
              {HelpPage{"Заголовок.", {"", "первая"}}, HelpPage{"", {"вторая"}}},
              HelpClose::BlinkingKey);
    ASSERT_TRUE(testing::screens_are(
        r, {testing::shows(11, 5, "Заголовок."), testing::shows(11, 5, "вторая")}));
    const TextScreen& one = r.frame(1);
    EXPECT_TRUE(area_attr(one, 1, 23, 80, 25, 0x5F));
    EXPECT_TRUE(area_attr(one, 6, 3, 10, 20, 0x74));
    EXPECT_TRUE(text_at(one, 11, 5, "Заголовок.", 0x74));
    EXPECT_TRUE(text_at(one, 11, 7, "первая", 0x71));
    EXPECT_TRUE(text_at(one, 11, 8, "Для перехода на следующюю страницу нажмите ", 0x71));
    EXPECT_TRUE(text_at(one, 54, 8, "\"ENTER\"", 0xF1));
    EXPECT_TRUE(text_at(one, 61, 8, ".", 0x71));

    const TextScreen& two = r.frame(2);
    EXPECT_TRUE(area_attr(two, 1, 23, 80, 25, 0x5F));
    EXPECT_TRUE(text_at(two, 11, 5, "вторая", 0x71));
    EXPECT_TRUE(text_at(two, 11, 6, "Для выхода из окна помощи нажмите ", 0x71));
    EXPECT_TRUE(text_at(two, 45, 6, "\"ENTER\"", 0xF1));
    EXPECT_TRUE(text_at(two, 52, 6, ".", 0x71));

    const TextScreen& after = r.console.text();
    EXPECT_TRUE(area_attr(after, 1, 1, 80, 25, 0x1E));
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(after.row_text(row), std::string(80, ' '));
    EXPECT_EQ(after.attr(), 0x1E);
}

TEST(Messages, HelpClosingLineInItsThreeForms) {
    struct Case {
        HelpClose close;
        const char* text;
    };
    for (const Case c : {Case{HelpClose::Plain, "Для выхода из окна помощи нажмите \"ENTER\""},
                         Case{HelpClose::FullStop, "Для выхода из окна помощи нажмите \"ENTER\"."}}) {
        ScriptedRun r({""});
        show_help(r.console, PanelBox{15, 3, 67, 20, 20}, {HelpPage{"T", {}}}, c.close);
        EXPECT_TRUE(text_at(r.frame(1), 20, 6, c.text, 0x71));
        const int end = 20 + static_cast<int>(utf8_length(c.text));
        EXPECT_EQ(r.frame(1).cell(end, 6).ch, U' ');
    }
}

}  // namespace
}  // namespace q4
