// Whole practice runs in process: a correct student's run with slips in it (a wrong
// picture, a wrong coefficient, a wrong free term), each named and mended, ends at the
// conclusion with the summary and no completion code, though a group file lies beside
// the program; the title screen, the front end's title and the protocol say it is a
// practice run.

#include <gtest/gtest.h>

#include <algorithm>

#include "group/group_file.hpp"
#include "practice/practice_mode.hpp"
#include "support/practice_script.hpp"
#include "support/run_script.hpp"
#include "support/script_edits.hpp"
#include "support/scripted_run.hpp"
#include "support/temp_dir.hpp"

namespace q4::testing {
namespace {

bool anywhere(const ScriptedRun& r, std::string_view text) {
    for (int n = 1; n <= r.frames(); ++n)
        if (r.frame(n).text().find(text) != std::string::npos) return true;
    return false;
}

TEST(PracticeRun, SlipsMendedToTheConclusionWithTheSummaryAndNoCode) {
    TempDir dir;
    write_file(dir / "q-4.dat", encode_group_file(123, -45, {"ТМ-11", "ТМ-12"}));
    const StudentVariant v = student_variant(1);
    const Plan plan = bodies_plan();
    const std::vector<std::string> lines = practice_script(v, plan);
    ScriptedRun r(lines, dir / "q-4.dat");
    r.practise();
    ASSERT_EQ(r.finish(), 0) << r.message;
    int inputs = 0;
    for (const std::string& e : r.events()) inputs += e.starts_with("input ");
    EXPECT_EQ(inputs, static_cast<int>(lines.size()));

    EXPECT_TRUE(text_at(r.frame(1), 31, 24, "Тренировка", 0x5F));
    EXPECT_FALSE(anywhere(r, "учебной  группы"));
    EXPECT_FALSE(anywhere(r, "Код успешного выполнения задачи"));

    const int conclusion = find_frame(r, 20, 11, "По знакам реакций RE и RF сделайте вывод");
    ASSERT_GT(conclusion, 0);
    const double re = solve_rows(plan_rows(v, plan, 'E'))->x[8];
    const double rf = solve_rows(plan_rows(v, plan, 'F'))->x[8];
    char want[64];
    std::snprintf(want, sizeof want, "RE=  %9.2f,  RF=  %9.2f", re, rf);
    EXPECT_TRUE(text_at(r.frame(conclusion), 20, 14, want, 0x3F));

    ASSERT_EQ(r.frames(), conclusion + 1);
    const TextScreen& summary = r.frame(conclusion + 1);
    EXPECT_TRUE(text_at(summary, 5, 2, "Итоги тренировки", 0x1F));
    EXPECT_TRUE(text_at(summary, 5, 5, "Ошибок всего: 3. По видам (сколько раз и где):", 0x3F));
    EXPECT_TRUE(text_at(summary, 5, 7, "реакции не по виду связи: 1 (случай E, точка A тела AFC)", 0x3F));
    EXPECT_TRUE(text_at(summary, 5, 8, "знак: 1 (случай E, ур. 3, XC)", 0x3F));
    EXPECT_TRUE(text_at(summary, 5, 9, "лишнее слагаемое: 1 (случай F, ур. 8, свободный член)", 0x3F));
    EXPECT_TRUE(text_at(summary, 5, 11, "Вывод: работает связь F (RF > 0) - верно.", 0x3F));
    EXPECT_TRUE(text_at(summary, 5, 24, "Нажмите ", 0x1E));

    const std::string& protocol = r.memory_printer.written;
    EXPECT_TRUE(protocol.starts_with(std::string(kPracticeProtocolHead) + "\n    Вариант  1.\n"));
    EXPECT_TRUE(protocol.ends_with("    Итоги тренировки:\n"
                                   "    Ошибок всего: 3. По видам (сколько раз и где):\n"
                                   "    реакции не по виду связи: 1 (случай E, точка A тела AFC)\n"
                                   "    знак: 1 (случай E, ур. 3, XC)\n"
                                   "    лишнее слагаемое: 1 (случай F, ур. 8, свободный член)\n\n"
                                   // RE and RF of variant 1 (q4-teacher answers).
                                   "    Конец работы: вывод: RE = -23.77, RF = 18.64; "
                                   "реакция возникает в связи F.\n"))
        << protocol;
    EXPECT_NE(protocol.find("\n    Вывод: работает связь F (RF > 0) - верно.\n\n"), std::string::npos);
    EXPECT_EQ(protocol.find("Код"), std::string::npos);
}

// The front end's title is the practice title in a practice run and left alone otherwise.
TEST(PracticeRun, TheFrontEndsTitleSaysSo) {
    for (const bool practice : {false, true}) {
        ScriptedRun r({"", "n"});
        if (practice) r.practise();
        EXPECT_EQ(r.finish(), 0) << r.message;
        EXPECT_EQ(r.frontend.titles,
                  practice ? std::vector<std::string>{std::string(kPracticeTitle)}
                           : std::vector<std::string>{});
        // The exam's title screen has nothing under its invitation.
        EXPECT_EQ(r.frame(1).text_at(11, 24, 70).find("Тренировка") != std::string::npos,
                  practice);
    }
}

}  // namespace
}  // namespace q4::testing
