#include "solution/results.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "data/load_variant.hpp"
#include "dialogue/panels.hpp"
#include "support/scripted_run.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::find_frame;
using testing::screens_from;
using testing::ScriptedRun;
using testing::text_at;
using Lines = std::vector<std::string>;

// An upper triangular system with powers of two on the diagonal, so that every step of
// the elimination is exact: equation e reads d[e] x[e] - x[e+1] (+ 0.5 RE in the first)
// = b[e], with the solution x chosen first and b computed from it.
constexpr std::array<double, 9> kDiagonal{2, 1, -1, 0.5, 4, -2, 1, 2, 1};
constexpr std::array<double, 9> kSolution{1, -2, 3, 0.5, 0, -1.25, 2, 4, -3};

Matrix triangular_system() {
    Matrix a{};
    for (int e = 1; e <= 9; ++e) {
        a.at(e, e) = kDiagonal[e - 1];
        if (e < 9) a.at(e, e + 1) = -1;
    }
    a.at(1, 9) = 0.5;
    for (int e = 1; e <= 9; ++e) {
        double b = 0;
        for (int u = 1; u <= 9; ++u) b += a.at(e, u) * kSolution[u - 1];
        a.at(e, 10) = b;
    }
    return a;
}

// The results step of case E of variant 1 (unknowns XA .. YB, RE) on a given system,
// every number accepted unless the test says otherwise.
struct Results {
    explicit Results(Lines lines, bool print = false) : r(std::move(lines)) {
        load_variant(r.run.model, 1);
        r.run.model.StudentMatrix = triangular_system();
        r.run.model.CoefficientOk.fill(true);
        r.run.model.PrintResults = print;
        r.run.model.CaseLetter = OneSidedCase::E;
        r.run.model.Solution.fill(99);
    }
    // -1 when the step returned, else the status the run ended with.
    int run() {
        // As the main flow leaves the screen for the step.
        clear_screen(r.console.text());
        r.console.text().go_to(5, 1);
        r.console.text().write_text("Печать результатов. ");
        try {
            show_results(r.run);
        } catch (const ProgramExit& e) {
            return e.status;
        }
        return -1;
    }
    ScriptedRun r;
};

// The step's first screen: the data as entered.
bool is_data_screen(const TextScreen& s) { return s.text_at(5, 3, 16) == "Вводимые данные:"; }
bool is_equations_screen(const TextScreen& s) {
    return s.text_at(9, 2, 21) == "Уравнения равновесия:";
}
bool is_values_screen(const TextScreen& s) {
    return s.text_at(28, 2, 25) == "Величины искомых реакций:";
}
bool is_correction(const TextScreen& s) {
    return s.text_at(25, 9, 34) == "Исправьте ошибки в решении задачи,";
}
bool is_dependency_error(const TextScreen& s) {
    return text_at(s, 18, 10, "cоставленные Вами девять уравнений равнове-", 0x4E);
}

TEST(Results, AcceptedSystemIsSolvedShownAndPrinted) {
    Results res({"", "y", ""}, true);
    EXPECT_EQ(res.run(), -1);
    const WorkingModel& m = res.r.run.model;
    for (int u = 1; u <= 9; ++u) EXPECT_DOUBLE_EQ(m.Solution.at(u), kSolution[u - 1]) << u;
    EXPECT_TRUE(screens_from(res.r, is_data_screen, {is_equations_screen, is_values_screen}));
    EXPECT_EQ(res.r.beeps(), 0);

    const std::string names = "      XA      YA      XC      YC      XD      YD      XB      YB      RE";
    const std::string want =
        "    Случай возникновения реакции в односторонней связи  E.\n"
        "    Вводимые данные:\n" +
        names + "\n" +
        "    2.00   -1.00    0.00    0.00    0.00    0.00    0.00    0.00    0.50\n"
        "    0.00    1.00   -1.00    0.00    0.00    0.00    0.00    0.00    0.00\n"
        "    0.00    0.00   -1.00   -1.00    0.00    0.00    0.00    0.00    0.00\n"
        "    0.00    0.00    0.00    0.50   -1.00    0.00    0.00    0.00    0.00\n"
        "    0.00    0.00    0.00    0.00    4.00   -1.00    0.00    0.00    0.00\n"
        "    0.00    0.00    0.00    0.00    0.00   -2.00   -1.00    0.00    0.00\n"
        "    0.00    0.00    0.00    0.00    0.00    0.00    1.00   -1.00    0.00\n"
        "    0.00    0.00    0.00    0.00    0.00    0.00    0.00    2.00   -1.00\n"
        "    0.00    0.00    0.00    0.00    0.00    0.00    0.00    0.00    1.00\n"
        "\n"
        "    Столбец свободных членов:\n"
        "  {    2.50   -5.00   -3.50    0.25    1.25    0.50   -2.00   11.00   -3.00}\n"
        "\n"
        "    Уравнения равновесия:\n"
        "\n"
        "    2 * XA - YA + 0.500 * RE = 2.500 \n"
        "    YA - XC = - 5 \n"
        "    - XC - YC = - 3.500 \n"
        "    0.500 * YC - XD = 0.250 \n"
        "    4 * XD - YD = 1.250 \n"
        "    - 2 * YD - XB = 0.500 \n"
        "    XB - YB = - 2 \n"
        "    2 * YB - RE = 11 \n"
        "    RE = - 3 \n"
        "\n"
        "    Величины искомых реакций:\n" +
        names + "\n" +
        "    1.00   -2.00    3.00    0.50    0.00   -1.25    2.00    4.00   -3.00\n"
        "\n";
    EXPECT_EQ(res.r.memory_printer.written, want);
    EXPECT_EQ(res.r.memory_printer.status_calls, 3);  // one readiness check for the block
}

TEST(Results, EnteredDataScreen) {
    Results res({"", "y", ""});
    res.r.run.model.StudentMatrix.at(2, 3) = -1.004;
    res.r.run.model.StudentMatrix.at(9, 10) = -123.456;
    res.r.run.model.CoefficientOk.at(2, 3) = false;
    res.r.run.model.CoefficientOk.at(9, 10) = false;
    EXPECT_EQ(res.run(), 0);
    ASSERT_TRUE(screens_from(res.r, is_data_screen, {is_correction}));
    const TextScreen& s = res.r.frame(find_frame(res.r, is_data_screen));
    const std::string heading = "Случай возникновения реакции в односторонней связи  ";
    EXPECT_TRUE(text_at(s, 5, 2, heading, 0x1E));
    EXPECT_TRUE(text_at(s, 5 + static_cast<int>(utf8_length(heading)), 2, "E.", 0x1F));
    EXPECT_TRUE(text_at(s, 5, 1, "Печать результатов. ", 0x1E));
    EXPECT_TRUE(text_at(s, 5, 3, "Вводимые данные:", 0x1E));
    EXPECT_TRUE(text_at(s, 1, 4, "      XA      YA", 0x5F));
    EXPECT_TRUE(text_at(s, 57, 4, "      YB      RE", 0x5F));
    EXPECT_TRUE(area_attr(s, 73, 4, 80, 4, 0x1E));
    EXPECT_TRUE(text_at(s, 1, 5, "    2.00   -1.00    0.00", 0x3F));
    EXPECT_TRUE(text_at(s, 65, 5, "    0.50    2.50", 0x3F));
    EXPECT_TRUE(area_attr(s, 1, 5, 80, 6, 0x3F));
    // The cells judged wrong are red over both their rows, and only they.
    EXPECT_TRUE(text_at(s, 17, 7, "   -1.00", 0x4F));
    EXPECT_TRUE(area_attr(s, 17, 7, 24, 8, 0x4F));
    EXPECT_TRUE(area_attr(s, 9, 7, 16, 8, 0x3F));
    EXPECT_TRUE(area_attr(s, 25, 7, 32, 8, 0x3F));
    EXPECT_TRUE(text_at(s, 73, 21, " -123.46", 0x4F));
    EXPECT_TRUE(area_attr(s, 73, 21, 80, 22, 0x4F));
    EXPECT_TRUE(text_at(s, 65, 21, "    1.00", 0x3F));
    EXPECT_TRUE(area_attr(s, 1, 23, 80, 23, 0x1E));
    EXPECT_TRUE(text_at(s, 5, 24, "Нажмите ", 0x1E));
    EXPECT_TRUE(text_at(s, 13, 24, "\"ENTER\"", 0x9E));
    EXPECT_TRUE(text_at(s, 20, 24, ".", 0x1E));
    // A false verdict: the correction message, the end of the run, nothing solved.
    EXPECT_TRUE(is_correction(res.r.frame(2)));
    EXPECT_EQ(res.r.run.model.Solution.at(1), 99);
    EXPECT_EQ(res.r.memory_printer.written, "");
}

TEST(Results, EquationsAndValuesScreens) {
    Results res({"", "y", ""});
    EXPECT_EQ(res.run(), -1);
    const TextScreen& q = res.r.frame(2);
    EXPECT_TRUE(area_attr(q, 5, 4, 76, 22, 0x3F));
    EXPECT_TRUE(area_attr(q, 1, 1, 4, 25, 0x1E));
    EXPECT_TRUE(text_at(q, 9, 2, "Уравнения равновесия:", 0x1E));
    EXPECT_EQ(q.text_at(5, 4, 72), std::string(72, ' '));
    EXPECT_TRUE(text_at(q, 5, 5, "    2 * XA - YA + 0.500 * RE = 2.500", 0x3F));
    EXPECT_EQ(q.text_at(5, 6, 72), std::string(72, ' '));
    EXPECT_TRUE(text_at(q, 5, 7, "    YA - XC = - 5", 0x3F));
    EXPECT_TRUE(text_at(q, 5, 19, "    2 * YB - RE = 11", 0x3F));
    EXPECT_TRUE(text_at(q, 5, 21, "    RE = - 3", 0x3F));
    EXPECT_EQ(q.text_at(5, 22, 72), std::string(72, ' '));
    EXPECT_TRUE(text_at(q, 9, 23, "Сверьте уравнения, записанные на экране, с уравнениями,", 0x1E));
    EXPECT_TRUE(text_at(q, 9, 24, "полученными Вами. Если системы уравнений совпадают, нажмите",
                        0x1E));
    EXPECT_TRUE(text_at(q, 9, 25, "\"y ENTER\", в противном случае - \"n ENTER\"", 0x1E));

    const TextScreen& v = res.r.frame(3);
    EXPECT_TRUE(text_at(v, 28, 2, "Величины искомых реакций:", 0x1E));
    EXPECT_TRUE(area_attr(v, 24, 4, 56, 22, 0x3F));
    EXPECT_TRUE(area_attr(v, 57, 4, 80, 22, 0x1E));
    EXPECT_TRUE(text_at(v, 28, 5, "XA =     1.00", 0x3F));
    EXPECT_TRUE(text_at(v, 28, 7, "YA =    -2.00", 0x3F));
    EXPECT_TRUE(text_at(v, 28, 15, "YD =    -1.25", 0x3F));
    EXPECT_TRUE(text_at(v, 28, 21, "RE =    -3.00", 0x3F));
    EXPECT_TRUE(text_at(v, 28, 24, "Нажмите ", 0x1E));
    EXPECT_TRUE(text_at(v, 36, 24, "\"ENTER\"", 0x9E));
}

TEST(Results, AnswersAtTheComparison) {
    struct Case {
        Lines lines;
        int status;             // -1: the step returned
        int equations_screens;  // how often the equations were shown
        bool values;
    };
    for (const Case& c : {Case{{"", "Н", ""}, -1, 1, true},
                          {{"", "n", ""}, 0, 1, false},
                          {{"", "т", ""}, 0, 1, false},
                          {{"", "", "yy", " y", "y", ""}, -1, 4, true},
                          {{"", "x", "N", ""}, 0, 2, false}}) {
        Results res(c.lines);
        EXPECT_EQ(res.run(), c.status) << c.lines.at(1);
        int shown = 0;
        for (int f = 1; f <= res.r.frames(); ++f) shown += is_equations_screen(res.r.frame(f));
        EXPECT_EQ(shown, c.equations_screens) << c.lines.at(1);
        EXPECT_EQ(is_values_screen(res.r.frame(res.r.frames())), c.values) << c.lines.at(1);
        EXPECT_EQ(is_correction(res.r.frame(res.r.frames())), !c.values) << c.lines.at(1);
        // The system was solved before the comparison, whatever the answer.
        EXPECT_DOUBLE_EQ(res.r.run.model.Solution.at(9), -3);
    }
}

TEST(Results, NothingPrintedWithoutPrinting) {
    Results res({"", "y", ""});
    EXPECT_EQ(res.run(), -1);
    EXPECT_EQ(res.r.memory_printer.written, "");
    EXPECT_EQ(res.r.memory_printer.status_calls, 0);
}

TEST(Results, DependentSystemShowsItsPanelAndPrintsItsLines) {
    for (const bool print : {true, false}) {
        Results res({"", "", ""}, print);
        Matrix& a = res.r.run.model.StudentMatrix;
        for (int c = 1; c <= 10; ++c) a.at(9, c) = a.at(8, c);  // two equal equations
        EXPECT_EQ(res.run(), 0);
        ASSERT_TRUE(screens_from(res.r, is_data_screen, {is_dependency_error, is_correction}));
        const TextScreen& s = res.r.frame(find_frame(res.r, is_dependency_error));
        EXPECT_TRUE(area_attr(s, 14, 8, 64, 12, 0x4E));
        EXPECT_TRUE(area_attr(s, 1, 1, 80, 7, 0x1E));
        EXPECT_TRUE(text_at(s, 18, 9, "Ошибка:", 0x4E));
        EXPECT_TRUE(text_at(s, 18, 11, "сия являются зависимыми. Одно из этих урав-", 0x4E));
        EXPECT_TRUE(text_at(s, 18, 12, "нений можно получить из других восьми.", 0x4E));
        EXPECT_TRUE(text_at(s, 18, 14, "Нажмите ", 0x4E));
        EXPECT_EQ(res.r.beeps(), 2);
        EXPECT_EQ(res.r.run.model.Solution.at(1), 99);
        EXPECT_EQ(res.r.memory_printer.written,
                  print ? "Ошибка:\n"
                          "cоставленные Вами девять уравнений равнове-\n"
                          "сия являются зависимыми. Одно из этих урав-\n"
                          "нений можно получить из других восьми.\n\n"
                        : "");
    }
}

TEST(Results, DependencyThresholdOnTheDeterminant) {
    struct Case {
        double last_pivot;  // the determinant of the diagonal system below
        bool dependent;
    };
    for (const Case c : {Case{0.000009, true}, {-0.000009, true}, {0.00002, false},
                         {-0.00002, false}}) {
        Results res({"", "", "", "y", ""});
        Matrix& a = res.r.run.model.StudentMatrix;
        a = Matrix{};
        for (int e = 1; e <= 9; ++e) a.at(e, e) = 1;
        a.at(9, 9) = c.last_pivot;
        a.at(9, 10) = c.last_pivot * 4;
        const int status = res.run();
        const int data = find_frame(res.r, is_data_screen);
        ASSERT_NE(data, 0);
        EXPECT_EQ(is_dependency_error(res.r.frame(data + 1)), c.dependent) << c.last_pivot;
        EXPECT_EQ(status, c.dependent ? 0 : -1) << c.last_pivot;
        if (!c.dependent) {
            EXPECT_NEAR(res.r.run.model.Solution.at(9), 4, 1e-9);
        }
    }
}

// A printer that is not ready takes the screen with its own message; the error panel
// comes back before the student is asked to press ENTER.
TEST(Results, DependencyPanelIsShownAgainAfterThePrinterMessage) {
    Results res({"", "", "", ""}, true);
    res.r.memory_printer.statuses = {PrinterState::NotConnected};
    Matrix& a = res.r.run.model.StudentMatrix;
    for (int c = 1; c <= 10; ++c) a.at(9, c) = 0;
    EXPECT_EQ(res.run(), 0);
    const testing::ScreenTest not_connected =
        testing::shows(19, 10, "Принтер не подключен. Подключите принтер.");
    ASSERT_TRUE(screens_from(res.r, is_data_screen,
                             {not_connected, is_dependency_error, is_correction}));
    const int printer = find_frame(res.r, not_connected);
    EXPECT_TRUE(text_at(res.r.frame(printer), 19, 10, "Принтер не подключен. Подключите принтер.",
                        0x3F));
    EXPECT_TRUE(text_at(res.r.frame(printer + 1), 18, 14, "Нажмите ", 0x4E));
}

}  // namespace
}  // namespace q4
