#include "practice/practice_summary.hpp"

#include <gtest/gtest.h>

#include "support/scripted_run.hpp"

namespace q4::testing {
namespace {

// Slips of one kind at many places and more kinds than a page has rows: the places are
// wrapped under their kind and the kinds go on over a second page after ENTER, nothing
// cut; the printed line goes on under its kind.
TEST(PracticeSummary, LongListsArePagedAndPrintedWhole) {
    ScriptedRun r({"", ""});
    PracticeRecord record;
    for (int e = 1; e <= 9; ++e)
        record.slips.push_back({"знак", "случай E, ур. " + std::to_string(e) + ", XA"});
    for (int k = 1; k <= 20; ++k) record.slips.push_back({"вид " + std::to_string(k), "ур. 1"});
    r.run.model.PrintResults = true;
    show_practice_summary(r.run, record);
    ASSERT_EQ(r.frames(), 2);
    std::string shown;  // the panel rows of both pages, trimmed, one after the other
    for (int n = 1; n <= 2; ++n) {
        const TextScreen& s = r.frame(n);
        EXPECT_TRUE(text_at(s, 5, 2, "Итоги тренировки  (стр. " + std::to_string(n) + " из 2)", 0x1F));
        EXPECT_TRUE(text_at(s, 5, 5, "Ошибок всего: 29. По видам (сколько раз и где):", 0x3F));
        EXPECT_TRUE(text_at(s, 5, 24, "Нажмите ", 0x1E));
        EXPECT_TRUE(area_attr(s, 3, 22, 80, 23, 0x1E));
        for (int row = 7; row <= 21; ++row) {
            std::string text = s.text_at(5, row, 74);
            while (!text.empty() && text.back() == ' ') text.pop_back();
            if (!text.empty()) shown += text.substr(text.find_first_not_of(' ')) + " ";
        }
    }
    EXPECT_TRUE(text_at(r.frame(1), 5, 7, "знак: 9 (случай E, ур. 1, XA; случай E, ур. 2, XA;", 0x3F));
    EXPECT_TRUE(text_at(r.frame(1), 5, 8, "  ", 0x3F));  // its places go on, indented
    EXPECT_EQ(shown.find("..."), std::string::npos) << shown;
    for (int e = 1; e <= 9; ++e)
        EXPECT_NE(shown.find("ур. " + std::to_string(e) + ", XA"), std::string::npos) << e;
    for (int k = 1; k <= 20; ++k) {
        const std::string line = "вид " + std::to_string(k) + ": 1 (ур. 1)";
        const std::size_t at = shown.find(line + " ");
        EXPECT_NE(at, std::string::npos) << line;
        EXPECT_EQ(shown.find(line + " ", at + 1), std::string::npos) << line;
    }
    EXPECT_TRUE(text_at(r.frame(2), 5, 7, "вид 12: 1 (ур. 1)", 0x3F)) << shown;  // 3 + 11 rows on page 1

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
