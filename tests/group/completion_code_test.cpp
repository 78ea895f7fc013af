#include "group/completion_code.hpp"

#include <gtest/gtest.h>

#include <set>

#include "support/scripted_run.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::ScriptedRun;
using testing::text_at;

TEST(CompletionCode, TheDocumentedExamples) {
    // The worked examples of the instructor's guide in README.md.
    EXPECT_EQ(completion_code_text(123, -45, 1, 1), "45.83040");
    EXPECT_EQ(completion_code_text(123, -45, 1, 2), "25.74910");
    EXPECT_EQ(completion_code_text(123, -45, 3, 30), "75.54068");
}

TEST(CompletionCode, AlwaysEightCharactersWithFiveDecimalsBelow100) {
    std::set<std::string> seen;
    for (int key : {-32768, -1, 0, 1, 4711, 32767})
        for (int g = 1; g <= 30; ++g)
            for (int v = 1; v <= 30; ++v) {
                const std::string t = completion_code_text(key, 7, g, v);
                ASSERT_EQ(t.size(), 8u) << t;
                ASSERT_EQ(t[2], '.') << t;
                const double c = completion_code(key, 7, g, v);
                ASSERT_GE(c, 0.0);
                ASSERT_LT(c, 100.0);
                char buf[16];
                std::snprintf(buf, sizeof buf, "%8.5f", c);
                ASSERT_EQ(t, buf);
                seen.insert(t);
            }
    // 5400 codes: collisions are rare in 10^7 values.
    EXPECT_GT(seen.size(), 5350u);
}

TEST(CompletionCode, DependsOnEachOfItsFourInputs) {
    const std::string base = completion_code_text(100, 200, 5, 7);
    EXPECT_EQ(completion_code_text(100, 200, 5, 7), base);
    EXPECT_NE(completion_code_text(101, 200, 5, 7), base);
    EXPECT_NE(completion_code_text(100, 201, 5, 7), base);
    EXPECT_NE(completion_code_text(100, 200, 6, 7), base);
    EXPECT_NE(completion_code_text(100, 200, 5, 8), base);
    EXPECT_NE(completion_code_text(200, 100, 5, 7), base);  // the keys are not symmetric
    // Neighbouring variants are no arithmetic progression.
    const auto u = [](int v) { return completion_code_units(100, 200, 5, v); };
    EXPECT_NE(u(2) - u(1), u(3) - u(2));
}

TEST(CompletionCode, ShownThenPrinted) {
    for (bool printing : {false, true}) {
        ScriptedRun r({""});
        WorkingModel& m = r.run.model;
        m.GroupKey1 = 123;
        m.GroupKey2 = -45;
        m.GroupCount = 3;
        m.GroupName.at(3) = "МТ-21";
        m.PrintResults = printing;
        show_completion_code(r.run, printing, 3, 30);
        ASSERT_TRUE(testing::screens_are(r, {testing::shows(18, 12, "Группа:")}));
        const TextScreen& s = r.frame(1);
        const std::string code = completion_code_text(123, -45, 3, 30);
        EXPECT_TRUE(area_attr(s, 14, 11, 63, 13, 0x3F));
        EXPECT_TRUE(area_attr(s, 1, 1, 80, 10, 0x1E));
        EXPECT_TRUE(text_at(s, 18, 12, "Группа:  МТ-21", 0x3F));
        EXPECT_TRUE(text_at(s, 18, 13, "Код успешного выполнения задачи:  " + code, 0x3F));
        EXPECT_TRUE(text_at(s, 18, 14, "Нажмите ", 0x3F));
        EXPECT_TRUE(text_at(s, 26, 14, "Enter", 0xBF));
        EXPECT_TRUE(text_at(s, 31, 14, ".", 0x3F));
        EXPECT_EQ(r.memory_printer.written,
                  printing ? "Группа:  МТ-21\nКод успешного выполнения задачи:  " + code + "\n"
                           : "");
    }
    // Asked to print while printing is off, nothing is printed.
    ScriptedRun r({""});
    r.run.model.GroupName.at(1) = "A";
    show_completion_code(r.run, true, 1, 1);
    EXPECT_EQ(r.memory_printer.written, "");
}

}  // namespace
}  // namespace q4
