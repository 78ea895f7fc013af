#include "equations/coefficient_screen.hpp"

#include <gtest/gtest.h>

#include "equation_fixture.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::text_at;

constexpr int kE = 3;

// Row 3 typed so far: 1.5, -2, 3.25, 10, ... free term 40.5; column 3 reported.
WorkingModel typed_row() {
    WorkingModel m = testing::variant1_for_equations();
    const double values[] = {1.5, -2, 3.25, 10, 0.125, -0.5, 7, 8, 9.999, 40.5};
    for (int c = 1; c <= 10; ++c) {
        m.StudentMatrix.at(kE, c) = values[c - 1];
        m.CoefficientOk.at(kE, c) = c != 3;
    }
    return m;
}

::testing::AssertionResult cell(const TextScreen& s, int left, std::string_view text,
                                std::uint8_t a) {
    if (auto r = area_attr(s, left, 17, left + 6, 18, a); !r) return r;
    return text_at(s, left, 17, text, a);
}

TEST(CoefficientScreen, ColumnFiveShowsTheNumbersBeforeItAndEmptyCellsAfter) {
    const WorkingModel m = typed_row();
    TextScreen s;
    coefficient_screen(s, m, kE, 5, EntryMode::Coefficient);
    EXPECT_TRUE(cell(s, 4, "   1.50", 0x3F));
    EXPECT_TRUE(cell(s, 11, "  -2.00", 0x3F));
    EXPECT_TRUE(cell(s, 18, "   3.25", 0x4F));  // reported
    EXPECT_TRUE(cell(s, 25, "  10.00", 0x3F));
    EXPECT_TRUE(cell(s, 32, "       ", 0x5F));  // being typed
    for (int i = 6; i <= 9; ++i) EXPECT_TRUE(cell(s, 7 * i - 3, "       ", 0x3F)) << i;
    EXPECT_TRUE(cell(s, 70, "       ", 0x3F));
    EXPECT_TRUE(text_at(s, 68, 17, "=", 0x1F));
    EXPECT_TRUE(text_at(s, 4, 16, "     XA     YA     XC     YC     XD     YD     XB     YB     RE",
                        0x1E));
    EXPECT_EQ(s.cursor_col(), 33);
    EXPECT_EQ(s.cursor_row(), 17);
    EXPECT_EQ(s.attr(), 0x5F);

    EXPECT_TRUE(text_at(s, 7, 2, "Рассматривается случай возникновения реакции в односторонней ", 0x1E));
    EXPECT_TRUE(text_at(s, 68, 2, "связи  E", 0x1F));
    EXPECT_TRUE(text_at(s, 7, 4, "Идет процесс ввода коэффициентов  ", 0x1E));
    EXPECT_TRUE(text_at(s, 41, 4, "3 - го уравнения ", 0x1F));
    EXPECT_TRUE(text_at(s, 58, 4, "системы.", 0x1E));
    EXPECT_TRUE(text_at(s, 7, 6, "Введите коэффициент при ", 0x1E));
    EXPECT_TRUE(text_at(s, 31, 6, "неизвестной  XD.", 0x1F));
    EXPECT_TRUE(text_at(s, 7, 7, "Для этого наберите на клавиатуре число, используя  десятичную  точку,", 0x1E));
    EXPECT_TRUE(text_at(s, 7, 8, "затем нажмите \"ENTER\". Для нецелых чисел после десятичной точки  ука-", 0x1E));
    EXPECT_TRUE(text_at(s, 7, 9, "зать не менее ", 0x1E));
    EXPECT_TRUE(text_at(s, 21, 9, "трех", 0x1F));
    EXPECT_TRUE(text_at(s, 25, 9, " знаков.", 0x1E));
    EXPECT_TRUE(text_at(s, 7, 11, "Если  Вы  хотите  заново  ввести  коэффициенты  ", 0x1E));
    EXPECT_TRUE(text_at(s, 55, 11, "3 - го  уравнения", 0x1F));
    EXPECT_TRUE(text_at(s, 72, 11, ", то", 0x1E));
    EXPECT_TRUE(text_at(s, 7, 12, "нажмите \"r ENTER\"", 0x1E));

    EXPECT_TRUE(text_at(s, 7, 23, "Помощь:", 0x7F));
    EXPECT_TRUE(text_at(s, 24, 23, "Ввод числа:", 0x3F));
    EXPECT_TRUE(text_at(s, 24, 24, "число ENTER", 0x3F));
    EXPECT_TRUE(text_at(s, 43, 23, "Ввести заново:", 0x5F));
    EXPECT_TRUE(text_at(s, 43, 24, "r ENTER", 0x5F));
    EXPECT_TRUE(text_at(s, 68, 24, "n ENTER", 0x6F));
}

TEST(CoefficientScreen, TheCurrentCellReportedBeforeStaysRed) {
    const WorkingModel m = typed_row();
    TextScreen s;
    coefficient_screen(s, m, kE, 3, EntryMode::Coefficient);
    EXPECT_TRUE(cell(s, 18, "       ", 0x4F));
    EXPECT_EQ(s.cursor_col(), 19);
}

TEST(CoefficientScreen, FreeTermShowsAllNineAndTypesInTheLastCell) {
    WorkingModel m = typed_row();
    m.CaseLetter = OneSidedCase::F;
    m.UnknownName.at(9) = "RF";
    TextScreen s;
    coefficient_screen(s, m, kE, 10, EntryMode::FreeTerm);
    EXPECT_TRUE(cell(s, 60, "  10.00", 0x3F));  // 9.999 in two decimals
    EXPECT_TRUE(cell(s, 39, "  -0.50", 0x3F));
    EXPECT_TRUE(cell(s, 70, "       ", 0x5F));
    EXPECT_TRUE(text_at(s, 60, 16, "     RF", 0x1E));
    EXPECT_TRUE(text_at(s, 68, 2, "связи  F", 0x1F));
    EXPECT_TRUE(text_at(s, 7, 6, "Введите свободный член уравнения, т.е. член, не зависящий от перемен-",
                        0x1E));
    EXPECT_TRUE(text_at(s, 7, 7, "ных и расположенный в правой части уравнения.", 0x1E));
    EXPECT_TRUE(text_at(s, 7, 8, "Для этого наберите на клавиатуре число, ", 0x1E));
    EXPECT_TRUE(text_at(s, 7, 13, "нажмите \"r ENTER\"", 0x1E));
    EXPECT_EQ(s.cursor_col(), 71);
    EXPECT_EQ(s.attr(), 0x5F);
}

TEST(SummaryScreen, AllNumbersTheContinueFieldAndTheQuestion) {
    WorkingModel m = typed_row();
    m.CoefficientOk.at(kE, 10) = false;
    TextScreen s;
    summary_screen(s, m, kE);
    EXPECT_TRUE(cell(s, 18, "   3.25", 0x4F));
    EXPECT_TRUE(cell(s, 53, "   8.00", 0x3F));
    EXPECT_TRUE(cell(s, 70, "  40.50", 0x4F));
    EXPECT_TRUE(area_attr(s, 21, 23, 40, 25, 0x3F));
    EXPECT_TRUE(text_at(s, 24, 23, "Продолжить:", 0x3F));
    EXPECT_TRUE(text_at(s, 24, 24, "y ENTER", 0x3F));
    EXPECT_TRUE(text_at(s, 43, 23, "Ввести заново:", 0x5F));
    EXPECT_TRUE(area_attr(s, 1, 1, 80, 1, 0x1E));
    EXPECT_TRUE(text_at(s, 7, 2, "Ввод коэффициентов  ", 0x1E));
    EXPECT_TRUE(text_at(s, 27, 2, "3 - го уравнения", 0x1F));
    EXPECT_TRUE(text_at(s, 43, 2, " закончен. Проверьте правильность", 0x1E));
    EXPECT_TRUE(text_at(s, 7, 3, "ввода.", 0x1E));
    EXPECT_TRUE(text_at(s, 7, 5,
                        "Если коэффициенты введены правильно, то нажмите  клавишу  \"y\",  затем",
                        0x1E));
    EXPECT_TRUE(text_at(s, 7, 6, "\"ENTER\".", 0x1E));
    EXPECT_TRUE(text_at(s, 7, 8, "Если Вы хотите заново ввести коэффициенты ", 0x1E));
    EXPECT_TRUE(text_at(s, 49, 8, "3 - го уравнения", 0x1F));
    EXPECT_TRUE(text_at(s, 65, 8, " то нажмите", 0x1E));
    EXPECT_TRUE(text_at(s, 7, 9, "клавишу \"r\", затем \"ENTER\".", 0x1E));
    EXPECT_TRUE(area_attr(s, 1, 10, 80, 15, 0x1E));
    EXPECT_EQ(s.text_at(1, 12, 80), std::string(80, ' '));  // the old explanations are gone
    EXPECT_EQ(s.cursor_col(), 7);
    EXPECT_EQ(s.cursor_row(), 10);
    EXPECT_EQ(s.attr(), 0x1E);
}

}  // namespace
}  // namespace q4
