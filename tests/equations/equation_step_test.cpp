#include "equations/equation_step.hpp"

#include <gtest/gtest.h>

#include "equation_fixture.hpp"
#include "mainflow/case_pass.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::find_frame;
using testing::ScriptedRun;
using testing::text_at;
using testing::add;
using testing::equation_script;
using testing::Row;

// The equation step on variant 1, every line of the script used.
struct StepRun {
    explicit StepRun(const std::vector<std::string>& lines, bool printing = false,
                     const WorkingModel* model = nullptr)
        : r(lines) {
        r.run.model = model ? *model : testing::variant1_for_equations();
        r.run.model.PrintResults = printing;
        status = testing::ended(r, equation_step);
        EXPECT_EQ(testing::inputs(r), static_cast<int>(lines.size())) << "lines left over";
    }
    WorkingModel& m() { return r.run.model; }
    ScriptedRun r;
    std::optional<int> status;
};

const WorkingModel kModel = testing::variant1_for_equations();

Row ox(int s) { return testing::projection_row(kModel, s, 0); }
Row oy(int s) { return testing::projection_row(kModel, s, 90); }
// Moments about point i of system s.
Row about(int s, int i) {
    return testing::moment_row(kModel, s, kModel.PointXY.at(s, i).at(1),
                               kModel.PointXY.at(s, i).at(2));
}
// A moment equation about point i of the system in list entry `entry`.
std::vector<std::string> moment_script(int entry, int i, const Row& row) {
    std::vector<std::string> lines = testing::mark(entry);
    add(lines, testing::mark(kMoments));
    add(lines, testing::mark(i));
    add(lines, testing::numbers_of(row));
    lines.push_back("y");
    return lines;
}

bool asks_column(const TextScreen& s, std::string_view name) {
    return s.text_at(31, 6, 16) == "неизвестной  " + std::string(name) + ".";
}

TEST(EquationStep, ACorrectSystemIsTakenWithEveryNumberAccepted) {
    StepRun run(testing::correct_case_e(kModel));
    ASSERT_FALSE(run.status);
    WorkingModel& m = run.m();
    for (int e = 1; e <= 9; ++e) {
        const int body = (e - 1) / 3 + 1;
        EXPECT_EQ(m.EquationSystem.at(e), body);
        EXPECT_EQ(m.EquationTypes.at(e), (e - 1) % 3 + 1);
        const Row want = e % 3 == 1 ? ox(body) : e % 3 == 2 ? oy(body) : about(body, 1);
        for (int c = 1; c <= 10; ++c) {
            EXPECT_TRUE(m.CoefficientOk.at(e, c)) << e << " " << c;
            EXPECT_NEAR(m.StudentMatrix.at(e, c), want[static_cast<std::size_t>(c - 1)], 1e-4);
        }
    }
    EXPECT_EQ(m.MomentPointXY.at(6).at(2), 8);  // C, the first point of CED
    EXPECT_EQ(m.EquationAxes.at(4), 1);
    EXPECT_EQ(run.r.beeps(), 0);
}

TEST(EquationStep, AWrongNumberIsReportedOnceAndKeptANearOneAccepted) {
    // Body 1 about (-5, 3): XA 3, YA 5, XC -5, YC 5, free term 13.5.
    Row want = testing::moment_row(kModel, 1, -5, 3);
    ASSERT_EQ(want[1], 5);
    ASSERT_EQ(want[3], 5);
    std::vector<std::string> lines = {"9", "y", "", "", "y", "", "", "", "y", "-5", "3"};
    add(lines, {"3", "5.004", "-5", "5.02", ""});  // the ENTER of the error panel
    for (int c = 5; c <= 9; ++c)
        lines.push_back(testing::number(want[static_cast<std::size_t>(c - 1)]));
    add(lines, {"13.5", "n"});
    StepRun run(lines, true);
    ASSERT_EQ(run.status, 0);  // "n" ends the run
    WorkingModel& m = run.m();
    EXPECT_TRUE(m.CoefficientOk.at(1, 2));
    EXPECT_FALSE(m.CoefficientOk.at(1, 4));
    EXPECT_EQ(m.StudentMatrix.at(1, 4), 5.02);
    EXPECT_EQ(m.StudentMatrix.at(1, 2), 5.004);
    EXPECT_EQ(run.r.beeps(), 1);
    EXPECT_EQ(run.r.memory_printer.written,
              "Ошибка при определении коэффициента\nпри неизвестной YC в уравнении  1.\n\n");

    const int error = find_frame(run.r, 24, 9, "Ошибка при определении коэффициента");
    ASSERT_GT(error, 0);
    const TextScreen& s = run.r.frame(error);
    EXPECT_TRUE(text_at(s, 24, 10, "при неизвестной YC в уравнении  1.", 0x4E));
    EXPECT_TRUE(area_attr(s, 18, 8, 63, 11, 0x4E));
    EXPECT_TRUE(text_at(s, 24, 12, "Нажмите ", 0x4E));
    EXPECT_TRUE(area_attr(s, 1, 1, 80, 7, 0x1E));
    EXPECT_TRUE(area_attr(s, 1, 15, 80, 15, 0x1E));
    EXPECT_TRUE(area_attr(s, 1, 22, 80, 25, 0x1E));
    EXPECT_TRUE(text_at(s, 4, 16, "     XA     YA", 0x1E));  // names and cells still in sight
    EXPECT_TRUE(text_at(s, 11, 17, "   5.00", 0x3F));

    // The next columns are still asked, with the reported cell red.
    EXPECT_TRUE(asks_column(run.r.frame(error + 1), "XD"));
    EXPECT_TRUE(text_at(run.r.frame(error + 1), 25, 17, "   5.02", 0x4F));
    const TextScreen& summary = run.r.frame(run.r.frames());
    EXPECT_TRUE(text_at(summary, 24, 23, "Продолжить:", 0x3F));
    EXPECT_TRUE(text_at(summary, 25, 17, "   5.02", 0x4F));
    EXPECT_TRUE(text_at(summary, 70, 17, "  13.50", 0x3F));
}

TEST(EquationStep, AWrongFreeTermHasItsOwnPanel) {
    const Row want = ox(2);  // free term -6.9282
    std::vector<std::string> lines = {"9", "", "y", "y", "", "y", ""};
    for (int c = 0; c < 9; ++c) lines.push_back(testing::number(want[static_cast<std::size_t>(c)]));
    add(lines, {"-6.94", "", "N"});
    StepRun run(lines, true);
    EXPECT_FALSE(run.m().CoefficientOk.at(1, 10));
    EXPECT_EQ(run.r.memory_printer.written,
              "Ошибка при  определении  свободного\nчлена в уравнении  1.\n\n");
    const int error = find_frame(run.r, 24, 9, "Ошибка при  определении  свободного");
    ASSERT_GT(error, 0);
    EXPECT_TRUE(text_at(run.r.frame(error), 24, 10, "члена в уравнении  1.", 0x4E));
    EXPECT_TRUE(text_at(run.r.frame(error + 1), 70, 17, "  -6.94", 0x4F));  // the summary
}

TEST(EquationStep, ALineThatIsNoNumberIsAskedAgainWithoutAWord) {
    std::vector<std::string> lines = {"9", "y", "y", "", "y", ""};
    add(lines, {"1,0", "", "abc", "1 ", "-", "1"});
    lines.push_back("n");
    StepRun run(lines);
    ASSERT_EQ(run.status, 0);  // "n" ends the run
    // Frames: count, system, type, introduction, last axes question, then XA six times.
    for (int n = 6; n <= 11; ++n) {
        EXPECT_TRUE(asks_column(run.r.frame(n), "XA")) << n;
        EXPECT_EQ(run.r.frame(n).text_at(4, 17, 7), "       ");
    }
    EXPECT_TRUE(asks_column(run.r.frame(12), "YA"));
    EXPECT_EQ(run.m().StudentMatrix.at(1, 1), 1);
    EXPECT_EQ(run.r.beeps(), 0);
}

TEST(EquationStep, HelpOfTheNumbersAndOfTheConfirmationReturnToTheSameQuestion) {
    const Row want = ox(1);
    std::vector<std::string> lines = {"9", "y", "y", "", "y", ""};
    add(lines, {"1", "s", "", ""});
    for (int c = 1; c < 10; ++c)
        lines.push_back(testing::number(want[static_cast<std::size_t>(c)]));
    add(lines, {"ы", "", "n"});
    StepRun run(lines);
    const int page1 = find_frame(run.r, 11, 5, "Помощь при вводе коэффициентов уравнения равновесия.");
    ASSERT_GT(page1, 0);
    EXPECT_TRUE(text_at(run.r.frame(page1), 11, 13,
                        "на клавиатуре соответствующее число, затем нажмите \"ENTER\".", 0x71));
    EXPECT_TRUE(text_at(run.r.frame(page1), 11, 15, "Для перехода на следующюю страницу нажмите ",
                        0x71));
    const TextScreen& page2 = run.r.frame(page1 + 1);
    EXPECT_TRUE(text_at(page2, 11, 5, "Ввод числа наиболее удобно производить, используя  десятич-",
                        0x71));
    EXPECT_TRUE(text_at(page2, 11, 18,
                        "Для выхода из программы нажмите клавишу \"n\", затем \"ENTER\".", 0x71));
    EXPECT_TRUE(text_at(page2, 45, 20, "\"ENTER\"", 0xF1));
    EXPECT_TRUE(asks_column(run.r.frame(page1 + 2), "YA"));

    const int summary = find_frame(run.r, 11, 7, "Ввод коэффициентов при неизвестных рвссматриваемого уравне-");
    ASSERT_GT(summary, 0);
    EXPECT_TRUE(text_at(run.r.frame(summary), 11, 5,
                        "Помощь при вводе коэффициентов уравнения равновесия.", 0x74));
    EXPECT_TRUE(text_at(run.r.frame(summary), 11, 17, "Для выхода из окна помощи нажмите ", 0x71));
    EXPECT_TRUE(text_at(run.r.frame(summary + 1), 24, 23, "Продолжить:", 0x3F));
    EXPECT_EQ(run.status, 0);  // "n" ends the run
}

TEST(EquationStep, RedoCountsEachEquationOnceForTheSystemItEndsIn) {
    std::vector<std::string> lines = {"9"};
    add(lines, equation_script(1, kProjectionX, ox(1)));
    add(lines, equation_script(1, kProjectionY, oy(1)));
    add(lines, equation_script(1, kMoments, about(1, 1)));
    // Equation 4 first written for body 1 with a wrong XA, then redone for body 2.
    std::vector<std::string> wrong = equation_script(1, kProjectionX, ox(1));
    wrong[5] = "7";
    wrong.insert(wrong.begin() + 6, "");
    wrong.back() = "r";
    add(lines, wrong);
    add(lines, equation_script(2, kProjectionX, ox(2)));
    add(lines, equation_script(2, kProjectionY, oy(2)));
    add(lines, equation_script(2, kMoments, about(2, 1)));
    // Equation 7 redone from its third coefficient.
    add(lines, {"", "", "y", "y", "", "y", "", "0", "0", "r"});
    add(lines, equation_script(3, kProjectionX, ox(3)));
    add(lines, equation_script(3, kProjectionY, oy(3)));
    add(lines, equation_script(3, kMoments, about(3, 1)));
    StepRun run(lines);
    ASSERT_FALSE(run.status);
    EXPECT_EQ(run.m().EquationSystem.at(4), 2);
    EXPECT_TRUE(run.m().CoefficientOk.at(4, 1));
    EXPECT_EQ(find_frame(run.r, 24, 9, "Ошибка:"), 0);
    EXPECT_EQ(run.r.beeps(), 1);
}

TEST(EquationLimits, MoreThanThreeForABodyIsReportedForEachSuchBody) {
    std::vector<std::string> lines = {"9"};
    add(lines, equation_script(1, kProjectionX, ox(1)));
    add(lines, equation_script(1, kProjectionY, oy(1)));
    add(lines, equation_script(1, kMoments, about(1, 1)));
    add(lines, moment_script(1, 3, about(1, 3)));
    add(lines, equation_script(2, kProjectionX, ox(2)));
    add(lines, equation_script(2, kProjectionY, oy(2)));
    add(lines, equation_script(2, kMoments, about(2, 1)));
    add(lines, moment_script(2, 2, about(2, 2)));
    add(lines, equation_script(3, kProjectionX, ox(3)));
    add(lines, {"", "", "", ""});  // two errors, each with its correction message
    StepRun run(lines, true);
    ASSERT_EQ(run.status, 0);  // after every error of the limits
    const int first = find_frame(run.r, 24, 10, "для тела  AFC  составлено более трех");
    ASSERT_GT(first, 0);
    const TextScreen& s = run.r.frame(first);
    EXPECT_TRUE(area_attr(s, 18, 8, 63, 12, 0x4E));
    EXPECT_TRUE(area_attr(s, 1, 1, 80, 7, 0x1E));
    EXPECT_TRUE(text_at(s, 24, 9, "Ошибка:", 0x4E));
    EXPECT_TRUE(text_at(s, 24, 11, "уравнений равновесия", 0x4E));
    EXPECT_TRUE(text_at(s, 24, 13, "Нажмите ", 0x4E));
    EXPECT_TRUE(text_at(run.r.frame(first + 1), 25, 9, "Исправьте ошибки в решении задачи,", 0x4E));
    EXPECT_TRUE(text_at(run.r.frame(first + 2), 24, 10, "для тела  CED  составлено более трех",
                        0x4E));
    EXPECT_EQ(first + 3, run.r.frames());
    EXPECT_EQ(run.r.memory_printer.written,
              "Ошибка:\nдля тела  AFC  составлено более трех\nуравнений равновесия\n\n"
              "Ошибка:\nдля тела  CED  составлено более трех\nуравнений равновесия\n\n");
}

TEST(EquationLimits, MoreThanSixForTwoBodiesAndTheirPairEndsTheRun) {
    std::vector<std::string> lines = {"9"};
    for (int body = 1; body <= 2; ++body) {
        add(lines, equation_script(body, kProjectionX, ox(body)));
        add(lines, equation_script(body, kProjectionY, oy(body)));
        add(lines, equation_script(body, kMoments, about(body, 1)));
    }
    add(lines, equation_script(4, kProjectionX, testing::projection_row(kModel, 5, 0)));
    add(lines, equation_script(3, kProjectionX, ox(3)));
    add(lines, equation_script(3, kProjectionY, oy(3)));
    add(lines, {"", ""});
    StepRun run(lines, true);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.m().CoefficientOk.at(7, 10));
    const int error = find_frame(run.r, 18, 12, "составлено более шести уравнений равновесия.");
    ASSERT_GT(error, 0);
    const TextScreen& s = run.r.frame(error);
    EXPECT_TRUE(area_attr(s, 14, 8, 65, 13, 0x4E));
    EXPECT_TRUE(text_at(s, 18, 9, "Ошибка:", 0x4E));
    EXPECT_TRUE(text_at(s, 18, 10, "для тел  AFC , CED и", 0x4E));
    EXPECT_TRUE(text_at(s, 18, 11, "AFC + CED", 0x4E));
    EXPECT_TRUE(text_at(s, 18, 14, "Нажмите ", 0x4E));
    EXPECT_EQ(error + 1, run.r.frames());  // then the correction message
    EXPECT_EQ(run.r.memory_printer.written,
              "Ошибка:\nдля тел  AFC , CED и\nAFC + CED\n"
              "составлено более шести уравнений равновесия.\n\n");
}

TEST(EquationStep, ReducedPassAsksColumnNineOnlyWithPointsAndAxesKept) {
    StepRun e(testing::correct_case_e(kModel));
    ASSERT_FALSE(e.status);
    WorkingModel f = e.m();
    move_one_sided_reaction(f);
    f.FullRecheck = false;
    prepare_unit_actions(f);
    auto row_f = [&f](int eq) {
        const int body = (eq - 1) / 3 + 1;
        const Pair& p = f.PointXY.at(body, 1);
        return eq % 3 == 1 ? testing::projection_row(f, body, 0)
               : eq % 3 == 2 ? testing::projection_row(f, body, 90)
                             : testing::moment_row(f, body, p.at(1), p.at(2));
    };
    std::vector<std::string> lines = {"9"};
    for (int eq = 1; eq <= 9; ++eq) {
        add(lines, {testing::number(row_f(eq)[8]), "y"});
        // Equation 5 redone: the choices again, still only column 9.
        if (eq == 5) {
            lines.back() = "r";
            add(lines, {"", "y", "", "y", testing::number(row_f(eq)[8]), "y"});
        }
    }
    StepRun run(lines, false, &f);
    ASSERT_FALSE(run.status);
    WorkingModel& m = run.m();
    int asked = 0;
    for (int n = 1; n <= run.r.frames(); ++n)
        if (run.r.frame(n).text_at(7, 6, 24) == "Введите коэффициент при ") {
            ++asked;
            EXPECT_TRUE(asks_column(run.r.frame(n), "RF")) << n;
            EXPECT_EQ(run.r.frame(n).cursor_col(), 61);
        }
    EXPECT_EQ(asked, 10);
    EXPECT_EQ(run.r.frames(), 1 + 10 + 10 + 4);  // and the choices of the redo
    for (int eq = 1; eq <= 9; ++eq) {
        for (int c = 1; c <= 10; ++c) {
            EXPECT_TRUE(m.CoefficientOk.at(eq, c));
            if (c != 9) {
                EXPECT_EQ(m.StudentMatrix.at(eq, c), e.m().StudentMatrix.at(eq, c));
            }
        }
        EXPECT_EQ(m.MomentPointXY.at(eq), e.m().MomentPointXY.at(eq));
        EXPECT_EQ(m.EquationAxes.at(eq), e.m().EquationAxes.at(eq));
        EXPECT_EQ(m.EquationSystem.at(eq), e.m().EquationSystem.at(eq));
    }
    EXPECT_NE(m.ExpectedF.at(1, 9), m.ExpectedE.at(1, 9));  // RF acts on body 1, RE does not
}

}  // namespace
}  // namespace q4
