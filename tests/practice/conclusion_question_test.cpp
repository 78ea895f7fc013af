#include "practice/conclusion_question.hpp"

#include <gtest/gtest.h>

#include "mainflow/case_pass.hpp"
#include "support/scripted_run.hpp"

namespace q4::testing {
namespace {

// Which constraint works follows from the signs alone: the one whose reaction is positive.
TEST(ConclusionQuestion, JudgedByTheSigns) {
    struct Case {
        char chosen;
        double re, rf;
        const char* fault;
    };
    const Case cases[] = {
        {'F', -23.7703, 18.6434, ""},
        {'E', -23.7703, 18.6434, "RE < 0: связь E не работает; работает связь F (RF > 0)."},
        {'E', 5.5, -2.25, ""},
        {'F', 5.5, -2.25, "RF < 0: связь F не работает; работает связь E (RE > 0)."},
        {'E', 0, 3, "RE = 0: связь E не работает; работает связь F (RF > 0)."},
        {'F', -1, -2,
         "RF < 0: связь F не работает, и RE < 0: не работает ни одна связь, проверьте решение."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conclusion_fault(c.chosen, c.re, c.rf), c.fault)
            << c.chosen << " " << c.re << " " << c.rf;
    for (const char* line : {"E", "e", "Е", "е"}) EXPECT_EQ(constraint_letter(line), 'E') << line;
    for (const char* line : {"F", "f", "Ф", "ф"}) EXPECT_EQ(constraint_letter(line), 'F') << line;
    for (const char* line : {"", "EF", " E", "y", "А"}) EXPECT_FALSE(constraint_letter(line)) << line;
}

// At the end of a practice run (variant 1's reactions): a line that names no constraint
// asks again; E is wrong, told with its reason, and goes as a slip and the conclusion into
// the summary and the protocol.
TEST(ConclusionQuestion, AskedAtTheConclusionAndAWrongAnswerTold) {
    ScriptedRun r({"", "E", "", ""});
    r.practise();
    r.run.model.ReactionE = -23.7703;
    r.run.model.ReactionF = 18.6434;
    r.run.model.PrintResults = true;
    conclusion(r.run);
    ASSERT_EQ(r.frames(), 4);
    for (int n : {1, 2}) {
        EXPECT_TRUE(text_at(r.frame(n), 20, 11, "По знакам реакций RE и RF сделайте вывод", 0x3F));
        EXPECT_TRUE(text_at(r.frame(n), 20, 15, "Работает связь (E или F): ", 0x3F)) << n;
    }
    const TextScreen& told = r.frame(3);
    EXPECT_TRUE(text_at(told, 15, 10, "Вывод неверен: связь E не работает.", 0x4E));
    EXPECT_TRUE(text_at(told, 15, 12, "RE < 0: связь E не работает; работает связь F", 0x4E));
    EXPECT_TRUE(text_at(told, 15, 13, "(RF > 0).", 0x4E)) << shown_rows(told);
    const TextScreen& summary = r.frame(4);
    EXPECT_TRUE(text_at(summary, 5, 5, "Ошибок всего: 1. По видам (сколько раз и где):", 0x3F));
    EXPECT_TRUE(text_at(summary, 5, 7, "вывод: 1 (выбрана связь E)", 0x3F));
    EXPECT_TRUE(text_at(summary, 5, 9, "Вывод: работает связь E - неверно: RE < 0: связь E не", 0x3F))
        << shown_rows(summary);
    EXPECT_EQ(r.memory_printer.written,
              "    Вывод: работает связь E - неверно: RE < 0: связь E не работает; работает "
              "связь F (RF > 0).\n\n"
              "    Итоги тренировки:\n"
              "    Ошибок всего: 1. По видам (сколько раз и где):\n"
              "    вывод: 1 (выбрана связь E)\n\n");
}

}  // namespace
}  // namespace q4::testing
