// Practice runs of the equation step and of the results: a wrong number named below the
// exam's panel and asked again until it is right, and a dependent system mended by
// replacing one of its equations.

#include <gtest/gtest.h>

#include "equations/equation_fixture.hpp"
#include "equations/equation_step.hpp"
#include "mainflow/case_pass.hpp"
#include "practice/practice_coach.hpp"
#include "solution/results.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::find_frame;
using testing::ScriptedRun;
using testing::text_at;
using testing::add;
using testing::Row;

const WorkingModel kModel = testing::variant1_for_equations();

bool asks_column(const TextScreen& s, std::string_view name) {
    return s.text_at(31, 6, 16) == "неизвестной  " + std::string(name) + ".";
}

struct PracticeStep {
    explicit PracticeStep(const std::vector<std::string>& lines) : r(lines) {
        r.run.model = kModel;
        r.run.model.PrintResults = true;
        r.practise();
        status = testing::ended(r, equation_step);
        EXPECT_EQ(testing::inputs(r), static_cast<int>(lines.size())) << "lines left over";
    }
    ScriptedRun r;
    std::optional<int> status;
};

// Body 1 (AFC) on Ox: XA 1, XC 1, free term -9.
TEST(PracticeEntry, AWrongNumberIsNamedAndTypedAgainUntilRight) {
    const Row want = testing::projection_row(kModel, 1, 0);
    std::vector<std::string> lines = {"9", "y", "y", "", "y", ""};
    add(lines, {"-1", "", "1"});                     // XA: its sign, then right
    for (int c = 2; c <= 9; ++c)
        lines.push_back(testing::number(want[static_cast<std::size_t>(c - 1)]));
    add(lines, {"123", "", "9", "", "-9", "y", "n"});  // the free term: twice wrong
    PracticeStep step(lines);
    ASSERT_EQ(step.status, 0);  // "n" ends the run
    const WorkingModel& m = step.r.run.model;
    for (int c = 1; c <= 10; ++c) EXPECT_TRUE(m.CoefficientOk.at(1, c)) << c;
    EXPECT_EQ(m.StudentMatrix.at(1, 1), 1);
    EXPECT_EQ(m.StudentMatrix.at(1, 10), -9);

    const int error = find_frame(step.r, 24, 9, "Ошибка при определении коэффициента");
    ASSERT_GT(error, 0);
    const TextScreen& s = step.r.frame(error);
    EXPECT_TRUE(text_at(s, 24, 10, "при неизвестной XA в уравнении  1.", 0x4E));
    EXPECT_TRUE(text_at(s, 24, 12, "Нажмите ", 0x4E));
    EXPECT_TRUE(text_at(s, 5, 20, "Похоже, неверен знак проекции XA на ось Ox.", 0x71));
    EXPECT_TRUE(text_at(s, 5, 21, "После ENTER введите это число заново.", 0x74));
    EXPECT_TRUE(area_attr(s, 3, 19, 78, 19, 0x71));
    EXPECT_TRUE(text_at(s, 4, 16, "     XA     YA", 0x1E));  // the names stay in sight
    // The same column again, its cell red until the number is right.
    EXPECT_TRUE(asks_column(step.r.frame(error + 1), "XA"));
    EXPECT_TRUE(area_attr(step.r.frame(error + 1), 4, 17, 10, 18, 0x4F));
    EXPECT_TRUE(asks_column(step.r.frame(error + 2), "YA"));
    EXPECT_TRUE(text_at(step.r.frame(error + 2), 4, 17, "   1.00", 0x3F));

    const int wrong_free = find_frame(step.r, 24, 9, "Ошибка при  определении  свободного");
    ASSERT_GT(wrong_free, 0);
    EXPECT_TRUE(text_at(step.r.frame(wrong_free), 5, 20, "Число неверно.", 0x71));
    // A sentence longer than the panel goes on in the next row, the bracket whole.
    const TextScreen& sign = step.r.frame(wrong_free + 2);
    EXPECT_TRUE(text_at(sign, 5, 20, "Похоже, в свободном члене неверен знак нагрузки: сила 9 в точке",
                        0x71));
    EXPECT_TRUE(text_at(sign, 5, 21, "(0, 4.5).", 0x71));
    EXPECT_TRUE(text_at(sign, 5, 22, "После ENTER введите это число заново.", 0x74));
    EXPECT_EQ(step.r.beeps(), 3);
    EXPECT_EQ(step.r.memory_printer.written,
              "Ошибка при определении коэффициента\nпри неизвестной XA в уравнении  1.\n"
              "Похоже, неверен знак проекции XA на ось Ox.\n"
              "Введено:  -1.000000;  верно:  1.000000;  ошибка: знак.\n\n"
              "Ошибка при  определении  свободного\nчлена в уравнении  1.\nЧисло неверно.\n"
              "Введено:  123.000000;  верно:  -9.000000;  ошибка: неверное число.\n\n"
              "Ошибка при  определении  свободного\nчлена в уравнении  1.\n"
              "Похоже, в свободном члене неверен знак нагрузки: сила 9 в точке (0, 4.5).\n"
              "Введено:  9.000000;  верно:  -9.000000;  ошибка: знак нагрузки.\n\n");
    const auto& slips = practice_coach(step.r.run)->record().slips;
    ASSERT_EQ(slips.size(), 3u);
    EXPECT_EQ(slips[0].kind, "знак");
    EXPECT_EQ(slips[0].place, "случай E, ур. 1, XA");
    EXPECT_EQ(slips[1].kind, "неверное число");
    EXPECT_EQ(slips[2].kind, "знак нагрузки");
    EXPECT_EQ(slips[2].place, "случай E, ур. 1, свободный член");
}

// The free term of body 1 on Ox typed 0: the load projected on Oy or left out. The hint
// is longer than its panel: the rest of it shows on a second page after ENTER, in the
// same panel, and only then is the number typed again.
TEST(PracticeEntry, AnAmbiguousHintShowsEveryExplanation) {
    const Row want = testing::projection_row(kModel, 1, 0);
    std::vector<std::string> lines = {"9", "y", "y", "", "y", ""};
    for (int c = 1; c <= 9; ++c)
        lines.push_back(testing::number(want[static_cast<std::size_t>(c - 1)]));
    add(lines, {"0", "", "", testing::number(want[9]), "y", "n"});
    PracticeStep step(lines);
    ASSERT_EQ(step.status, 0);
    const int error = find_frame(step.r, 24, 9, "Ошибка при  определении  свободного");
    ASSERT_GT(error, 0);
    std::string shown;
    for (const int n : {error, error + 1}) {
        const TextScreen& s = step.r.frame(n);
        EXPECT_TRUE(text_at(s, 24, 9, "Ошибка при  определении  свободного", 0x4E)) << n;
        for (int row = 20; row <= 24; ++row) {
            std::string text = s.text_at(5, row, 74);
            while (!text.empty() && text.back() == ' ') text.pop_back();
            if (text.starts_with("После ENTER")) {
                EXPECT_EQ(text, n == error ? "После ENTER - продолжение подсказки."
                                           : "После ENTER введите это число заново.");
                EXPECT_TRUE(text_at(s, 5, row, text, 0x74));
                break;
            }
            shown += (shown.empty() ? "" : " ") + text;
        }
    }
    EXPECT_EQ(shown,
              "Подходит несколько ошибок, по этому числу их не различить: другая ось или "
              "пропущенная нагрузка. - нагрузка спроецирована на ось Oy, а не на ось Ox: сила 9 "
              "в точке (0, 4.5). - в свободном члене пропущена нагрузка: сила 9 в точке (0, 4.5).");
    EXPECT_EQ(step.r.beeps(), 1);  // one error, however many pages its hint has
    const int again = find_frame(step.r, 24, 9, "Ошибка при  определении  свободного", error + 2);
    EXPECT_EQ(again, 0);
}

}  // namespace
}  // namespace q4

namespace q4 {
namespace {

// Body 1 on Ox, about F and about A: the Ox axis is perpendicular to the line AF. The
// student replaces the moments about F by the projections on Oy.
TEST(PracticeResults, ADependentSystemIsNamedAndOneEquationReplaced) {
    WorkingModel m = kModel;
    const Pair a = m.PointXY.at(1, 1), f = m.PointXY.at(1, 2);
    const Row rows[9] = {
        testing::projection_row(m, 1, 0),
        testing::moment_row(m, 1, f.at(1), f.at(2)),
        testing::moment_row(m, 1, a.at(1), a.at(2)),
        testing::projection_row(m, 2, 0),
        testing::projection_row(m, 2, 90),
        testing::moment_row(m, 2, m.PointXY.at(2, 1).at(1), m.PointXY.at(2, 1).at(2)),
        testing::projection_row(m, 3, 0),
        testing::projection_row(m, 3, 90),
        testing::moment_row(m, 3, m.PointXY.at(3, 1).at(1), m.PointXY.at(3, 1).at(2))};
    const int types[9] = {1, 3, 3, 1, 2, 3, 1, 2, 3};
    for (int e = 1; e <= 9; ++e) {
        m.EquationSystem.at(e) = (e - 1) / 3 + 1;
        m.EquationTypes.at(e) = types[e - 1];
        m.EquationAxes.at(e) = 1;
        m.CoefficientOk.row(e).fill(true);
        for (int c = 1; c <= 10; ++c) m.StudentMatrix.at(e, c) = rows[e - 1][static_cast<std::size_t>(c - 1)];
    }
    m.MomentPointXY.at(2) = f;
    m.MomentPointXY.at(3) = a;
    m.MomentPointXY.at(6) = m.PointXY.at(2, 1);
    m.MomentPointXY.at(9) = m.PointXY.at(3, 1);

    std::vector<std::string> lines = {"", "", "", "y"};  // data, panel, equation 2 marked
    add(lines, testing::equation_script(1, kProjectionY, testing::projection_row(m, 1, 90)));
    add(lines, {"", "y", ""});  // the data again, the comparison, the values
    ScriptedRun r(lines);
    r.run.model = m;
    r.practise();
    ASSERT_FALSE(testing::ended(r, show_results));
    EXPECT_EQ(testing::inputs(r), static_cast<int>(lines.size()));

    const TextScreen& panel = r.frame(2);
    EXPECT_TRUE(text_at(panel, 10, 5, "Ошибка:", 0x4E));
    EXPECT_TRUE(text_at(panel, 10, 8, "нений можно получить из других восьми.", 0x4E));
    EXPECT_TRUE(text_at(panel, 10, 10, "Это уравнение 3 = - 6 · уравнение 1 + уравнение 2.", 0x4E));
    EXPECT_TRUE(text_at(panel, 10, 11,
                        "Ось проекций уравнения 1 перпендикулярна прямой через точки", 0x4E));
    EXPECT_TRUE(text_at(panel, 10, 12, "моментов F и A (уравнения 2 и 3): такие три уравнения", 0x4E));
    const TextScreen& choice = r.frame(4);
    EXPECT_TRUE(text_at(choice, 3, 8, " Уравнение 1:    XA + XC = - 9", 0x3F));
    EXPECT_TRUE(text_at(choice, 3, 9, " Уравнение 2:    6 * XA - 2 * XC = - 13.500", 0x4F));
    EXPECT_TRUE(text_at(choice, 3, 10, " Уравнение 3:    - 8 * XC = 40.500", 0x3F));
    EXPECT_TRUE(text_at(choice, 13, 23, "Выбор уравнения:", 0x3F));

    const WorkingModel& after = r.run.model;
    EXPECT_EQ(after.EquationTypes.at(2), kProjectionY);
    // The values solve the system with its new second equation.
    Row replaced[9];
    std::copy(std::begin(rows), std::end(rows), replaced);
    replaced[1] = testing::projection_row(m, 1, 90);
    for (const Row& row : replaced) {
        double sum = 0;
        for (int u = 1; u <= 9; ++u) sum += row[static_cast<std::size_t>(u - 1)] * after.Solution.at(u);
        EXPECT_NEAR(sum, row[9], 1e-6);
    }
    ASSERT_EQ(practice_coach(r.run)->record().slips.size(), 1u);
    EXPECT_EQ(practice_coach(r.run)->record().slips[0].kind, "зависимые уравнения");
    EXPECT_EQ(practice_coach(r.run)->record().slips[0].place,
              "случай E, уравнение 3 = - 6 · уравнение 1 + уравнение 2");
}

}  // namespace
}  // namespace q4
