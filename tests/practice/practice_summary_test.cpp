#include "practice/practice_summary.hpp"

#include <gtest/gtest.h>

#include "support/scripted_run.hpp"

namespace q4::testing {
namespace {

// Slips of one kind at many places: a line of the screen cut to the panel, the printed
// line going on under its kind; more kinds than rows: the last row counts the rest.
TEST(PracticeSummary, LongListsKeepToThePanelAndThePaper) {
    ScriptedRun r({""});
    PracticeRecord record;
    for (int e = 1; e <= 9; ++e)
        record.slips.push_back({"знак", "случай E, ур. " + std::to_string(e) + ", XA"});
    for (int k = 1; k <= 20; ++k) record.slips.push_back({"вид " + std::to_string(k), "ур. 1"});
    r.run.model.PrintResults = true;
    show_practice_summary(r.run, record);
    ASSERT_TRUE(screens_are(r, {testing::shows(5, 5, "Ошибок всего:")}));
    const TextScreen& s = r.frame(1);
    EXPECT_TRUE(text_at(s, 5, 5, "Ошибок всего: 29. По видам (сколько раз и где):", 0x3F));
    const std::string first = s.text_at(5, 7, 72);
    EXPECT_TRUE(first.starts_with("знак: 9 (случай E, ур. 1, XA; случай E, ур. 2, XA;")) << first;
    EXPECT_TRUE(first.ends_with("...")) << first;
    EXPECT_TRUE(text_at(s, 5, 21, "Еще видов ошибок: 7.", 0x3F));  // 14 rows for 21 kinds
    EXPECT_TRUE(area_attr(s, 3, 22, 80, 23, 0x1E));

    std::vector<std::string> printed;
    std::string line;
    for (char c : r.memory_printer.written) {
        if (c != '\n') {
            line += c;
            continue;
        }
        printed.push_back(line);
        line.clear();
    }
    ASSERT_GE(printed.size(), 5u);
    EXPECT_EQ(printed[0], "    Итоги тренировки:");
    EXPECT_TRUE(printed[2].starts_with("    знак: 9 (случай E, ур. 1, XA;")) << printed[2];
    EXPECT_TRUE(printed[3].starts_with("      XA; случай E, ур. 4")) << printed[3];
    for (const std::string& l : printed) EXPECT_LE(utf8_length(l), 76u) << l;
    EXPECT_EQ(printed.back(), "");
}

TEST(PracticeSummary, NoSlips) {
    PracticeRecord record;
    EXPECT_EQ(summary_printout(record),
              (std::vector<std::string>{"    Итоги тренировки:", "    Ошибок не было.", ""}));
}

}  // namespace
}  // namespace q4::testing
