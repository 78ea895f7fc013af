#include "equations/equation_dialogs.hpp"

#include <gtest/gtest.h>

#include "equation_fixture.hpp"
#include "equations/equation_step.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::find_frame;
using testing::screens_from;
using testing::ScriptedRun;
using testing::text_at;

bool asks_count(const TextScreen& s) { return s.text_at(18, 10, 24) == "Число уравнений равно:  "; }
bool asks_confirmation(const TextScreen& s) {
    return s.text_at(18, 17, 42) == "Подтвердите правильность указанного  числа";
}
// The question with no confirmation under it.
bool asks_count_alone(const TextScreen& s) { return asks_count(s) && !asks_confirmation(s); }
bool is_count_error(const TextScreen& s) {
    return testing::stands_at(s, 23, 9, "Ошибка при составлении уравнений");
}
bool asks_body(const TextScreen& s) {
    return testing::stands_at(s, 5, 3, "Укажите тело, равновесие  которого  вы  рассматриваете");
}

TEST(EquationCount, QuestionLayoutAndNineAtOnce) {
    ScriptedRun r({"9"});
    r.run.model.CaseLetter = OneSidedCase::F;
    EXPECT_FALSE(testing::ended(r, equation_count_dialog));
    ASSERT_TRUE(screens_from(r, asks_count_alone));
    const TextScreen& q = r.frame(find_frame(r, asks_count_alone));
    EXPECT_TRUE(area_attr(q, 14, 5, 64, 11, 0x3F));
    EXPECT_TRUE(area_attr(q, 1, 1, 80, 4, 0x1E));
    EXPECT_TRUE(text_at(q, 18, 6, "Введите общее число  уравнений  равновесия", 0x3F));
    EXPECT_TRUE(text_at(q, 18, 7, "конструкции, которые Вы составили в случае,", 0x3F));
    EXPECT_TRUE(text_at(q, 18, 8, "когда возникает  реакция  в  односторонней", 0x3F));
    EXPECT_TRUE(text_at(q, 18, 9, "связи  F ", 0x3F));
    EXPECT_TRUE(text_at(q, 18, 10, "Число уравнений равно:  ", 0x3F));
    EXPECT_TRUE(text_at(q, 14, 13, "Наберите на клавиатуре число уравнений,", 0x1E));
    EXPECT_TRUE(text_at(q, 14, 14, "затем нажмите \"ENTER\"", 0x1E));
    EXPECT_EQ(q.cursor_col(), 42);
    EXPECT_EQ(q.cursor_row(), 10);
    EXPECT_EQ(q.attr(), 0x1E);
}

TEST(EquationCount, AnyOtherLineIsAnotherNumberThatNoTakesBack) {
    struct Case {
        const char* count;
        const char* no;
    };
    for (const Case c : {Case{" 9", "n"}, Case{"09", "N"}, Case{"9 ", "т"}, Case{"8", "Т"},
                         Case{"", "n"}}) {
        ScriptedRun r({c.count, c.no, "9"});
        EXPECT_FALSE(testing::ended(r, equation_count_dialog)) << c.count;
        // The question, its confirmation, and the question again.
        ASSERT_TRUE(screens_from(r, asks_count_alone, {asks_confirmation, asks_count_alone}))
            << c.count;
        const int question = find_frame(r, asks_count_alone);
        const TextScreen& confirm = r.frame(question + 1);
        EXPECT_TRUE(asks_count(confirm));
        EXPECT_TRUE(area_attr(confirm, 14, 16, 64, 21, 0x3F));
        EXPECT_TRUE(text_at(confirm, 18, 20, "ном случае нажмите \"n\", затем \"ENTER\".", 0x3F));
        // The question again, with an empty answer field.
        EXPECT_EQ(r.frame(question + 2).text_at(42, 10, 5), "     ") << c.count;
    }
}

TEST(EquationCount, ConfirmedOtherNumberEndsWithTheErrorAndItsLines) {
    ScriptedRun r({"8", "yes", "", "Y", ""});
    r.run.model.PrintResults = true;
    EXPECT_EQ(testing::ended(r, equation_count_dialog), 0);
    ASSERT_TRUE(screens_from(r, asks_count_alone,
                             {asks_confirmation, asks_confirmation, asks_confirmation,
                              is_count_error}));
    const TextScreen& err = r.frame(find_frame(r, is_count_error));
    EXPECT_TRUE(area_attr(err, 19, 8, 61, 14, 0x4E));
    EXPECT_TRUE(area_attr(err, 19, 16, 61, 16, 0x4E));
    EXPECT_TRUE(area_attr(err, 1, 23, 80, 25, 0x5F));
    EXPECT_TRUE(text_at(err, 23, 9, "Ошибка при составлении уравнений", 0x4E));
    EXPECT_TRUE(text_at(err, 23, 10, "равновесия.", 0x4E));
    EXPECT_TRUE(text_at(err, 23, 11, "Исправьте ошибки в решении задачи,", 0x4E));
    EXPECT_TRUE(text_at(err, 23, 13, "программе.", 0x4E));
    EXPECT_TRUE(text_at(err, 23, 15, "Нажмите ", 0x4E));
    EXPECT_TRUE(text_at(err, 31, 15, "\"ENTER\"", 0xCE));
    EXPECT_EQ(r.beeps(), 1);
    EXPECT_EQ(r.memory_printer.written, "Ошибка при составлении уравнений\nравновесия.\n\n");
}

TEST(EquationCount, AWrongCountEndsTheStepAtOnce) {
    ScriptedRun r({"7", "y", ""});
    r.run.model = testing::variant1_for_equations();
    EXPECT_EQ(testing::ended(r, equation_step), 0);
    EXPECT_TRUE(screens_from(r, asks_count_alone, {asks_confirmation, is_count_error}));
    EXPECT_EQ(r.memory_printer.written, "");
}

// The equation step up to the first coefficient of equation 1, left there with n, which
// ends the run.
struct FirstEquation {
    explicit FirstEquation(std::vector<std::string> choices) : r(script(std::move(choices))) {
        r.run.model = testing::variant1_for_equations();
        status = testing::ended(r, equation_step);
    }
    static std::vector<std::string> script(std::vector<std::string> choices) {
        choices.insert(choices.begin(), "9");
        choices.push_back("n");
        return choices;
    }
    ScriptedRun r;
    std::optional<int> status;
};

// The entry of list position p (rows 2p + 5 .. 2p + 6) in attribute a.
::testing::AssertionResult entry(const TextScreen& s, int p, std::string_view name,
                                 std::uint8_t a) {
    if (auto r = area_attr(s, 13, 2 * p + 5, 68, 2 * p + 6, a); !r) return r;
    return text_at(s, 18, 2 * p + 5, "Тело  " + std::string(name), a);
}

TEST(SystemChoice, LayoutWithTheFirstEntryHighlighted) {
    FirstEquation f({"y", "y", "", "y", ""});
    EXPECT_EQ(f.status, 0);  // "n" ends the run
    const TextScreen& s = f.r.frame(2);
    EXPECT_TRUE(text_at(s, 7, 23, "Помощь:", 0x7F));
    EXPECT_TRUE(text_at(s, 24, 23, "Выбор тела:", 0x3F));
    EXPECT_TRUE(text_at(s, 24, 24, "ENTER", 0x3F));
    EXPECT_TRUE(text_at(s, 43, 23, "Отметить тело:", 0x5F));
    EXPECT_TRUE(text_at(s, 43, 24, "y ENTER", 0x5F));
    EXPECT_TRUE(text_at(s, 68, 23, "Выход:", 0x6F));
    EXPECT_TRUE(text_at(s, 5, 1,
                        "Идет процесс заполнения матрицы коэффициентов уравнений  равновесия", 0x1E));
    EXPECT_TRUE(text_at(s, 5, 2,
                        "конструкции в случае, когда возникает реакция в  односторонней  связи  E",
                        0x1E));
    EXPECT_TRUE(text_at(s, 5, 3,
                        "Укажите тело, равновесие  которого  вы  рассматриваете  для  составления",
                        0x1E));
    EXPECT_TRUE(text_at(s, 5, 4, "1 - го уравнения", 0x5E));
    EXPECT_TRUE(text_at(s, 21, 4, " Вашей системы. Если нужное тело выделено красным цветом,", 0x1E));
    EXPECT_TRUE(text_at(s, 5, 5, "то нажмите \"y ENTER\", в противном случае - \"ENTER\".", 0x1E));
    EXPECT_TRUE(entry(s, 1, "AFC", 0x4F));
    EXPECT_TRUE(entry(s, 2, "CED", 0x3F));
    EXPECT_TRUE(entry(s, 3, "DBKN", 0x3F));
    EXPECT_TRUE(entry(s, 4, f.r.run.model.SystemName.at(5), 0x3F));
    EXPECT_TRUE(area_attr(s, 13, 15, 68, 16, 0x1E));
    // y at once takes the first chosen system.
    EXPECT_EQ(f.r.run.model.EquationSystem.at(1), 1);
}

TEST(SystemChoice, EnterMovesTheHighlightRoundTheList) {
    FirstEquation f({"", "", "", "", "", "y", "y", "", "y", ""});
    EXPECT_EQ(f.status, 0);  // "n" ends the run
    const int highlighted[] = {1, 2, 3, 4, 1, 2};
    const char* names[] = {"AFC", "CED", "DBKN"};
    for (int n = 0; n < 6; ++n) {
        const TextScreen& s = f.r.frame(n + 2);
        for (int p = 1; p <= 3; ++p)
            EXPECT_TRUE(entry(s, p, names[p - 1], p == highlighted[n] ? 0x4F : 0x3F))
                << "frame " << n + 2 << " entry " << p;
    }
    EXPECT_EQ(f.r.run.model.EquationSystem.at(1), 2);
}

TEST(SystemChoice, HelpBringsTheHighlightBackToTheFirstEntry) {
    FirstEquation f({"", "Ы", "", "y", "y", "", "y", ""});
    EXPECT_EQ(f.status, 0);  // "n" ends the run
    const TextScreen& help = f.r.frame(4);
    EXPECT_TRUE(area_attr(help, 1, 23, 80, 25, 0x5F));
    EXPECT_TRUE(text_at(help, 11, 5, "Помощь при составлении уравнений равновесия.", 0x74));
    EXPECT_TRUE(text_at(help, 11, 7,
                        "На панели показаны обозначения всех тел, равновесие которых", 0x71));
    EXPECT_TRUE(text_at(help, 11, 11, "1 - го уравнения", 0x74));
    EXPECT_TRUE(text_at(help, 27, 11, ", не будет выделено красным  цветом.  После", 0x71));
    EXPECT_TRUE(text_at(help, 11, 12, "этого нажмите клавишу \"y\", затем \"ENTER\".", 0x71));
    EXPECT_TRUE(text_at(help, 11, 14,
                        "Для выхода из программы нажмите клавишу \"n\", затем \"ENTER\".", 0x71));
    EXPECT_TRUE(text_at(help, 11, 16, "Для выхода из окна помощи нажмите ", 0x71));
    EXPECT_TRUE(text_at(help, 45, 16, "\"ENTER\"", 0xF1));
    EXPECT_TRUE(entry(f.r.frame(5), 1, "AFC", 0x4F));
    EXPECT_TRUE(entry(f.r.frame(5), 2, "CED", 0x3F));
    EXPECT_EQ(f.r.run.model.EquationSystem.at(1), 1);
}

TEST(SystemChoice, NLeavesTheStepAtOnce) {
    ScriptedRun r({"9", "", "т"});
    r.run.model = testing::variant1_for_equations();
    EXPECT_EQ(testing::ended(r, equation_step), 0);
    EXPECT_TRUE(screens_from(r, asks_count_alone, {asks_body, asks_body}));
    EXPECT_EQ(r.beeps(), 0);
}

TEST(TypeChoice, LayoutAndNSROnlyMoveTheHighlight) {
    FirstEquation f({"y", "n", "s", "r", "", "y", "", "y", ""});
    EXPECT_EQ(f.status, 0);  // "n" ends the run
    EXPECT_EQ(f.r.run.model.EquationTypes.at(1), kProjectionY);
    const TextScreen& s = f.r.frame(3);
    EXPECT_TRUE(text_at(s, 15, 2, "     Укажите тип  ", 0x1E));
    EXPECT_TRUE(text_at(s, 33, 2, "1 - го уравнения ", 0x4E));
    EXPECT_TRUE(text_at(s, 50, 2, "Вашей системы.", 0x1E));
    EXPECT_TRUE(text_at(s, 15, 3, "Если нужный тип уравнения выделен красным цветом,", 0x1E));
    EXPECT_TRUE(text_at(s, 15, 4, "то нажмите \"y ENTER\", в противном случае - \"ENTER\"", 0x1E));
    EXPECT_TRUE(area_attr(s, 1, 23, 80, 25, 0x1E));  // no key bar
    const char* texts[] = {"уравнением проекций сил на ось Ox.", "уравнением проекций сил на ось Oy.",
                           "уравнением моментов сил."};
    const int highlighted[] = {1, 2, 3, 1, 2};
    for (int n = 0; n < 5; ++n)
        for (int t = 1; t <= 3; ++t) {
            const TextScreen& f_n = f.r.frame(n + 3);
            const std::uint8_t a = t == highlighted[n] ? 0x4F : 0x3F;
            const int top = 3 * t + 3;
            EXPECT_TRUE(area_attr(f_n, 19, top, 59, top + 2, a)) << n << " " << t;
            EXPECT_TRUE(text_at(f_n, 24, top, "1 - е уравнение системы является", a));
            EXPECT_TRUE(text_at(f_n, 24, top + 1, texts[t - 1], a));
        }
}

}  // namespace
}  // namespace q4
