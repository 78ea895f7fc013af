#include "bodies/body_choice.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bodies/body_choice_screens.hpp"
#include "bodies/body_systems.hpp"
#include "data/load_variant.hpp"
#include "support/scripted_run.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::ScriptedRun;
using testing::text_at;
using Lines = std::vector<std::string>;

// The answers to offers 1..8: "y" at the marked ones, ENTER at the others.
Lines marking(std::initializer_list<int> marked) {
    Lines out;
    for (int offer = 1; offer <= 8; ++offer)
        out.push_back(std::find(marked.begin(), marked.end(), offer) != marked.end() ? "y"
                                                                                     : "");
    return out;
}

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Variant 1 (bodies AFC, CED, DBKN) ready for the choice.
struct Choice {
    explicit Choice(const Lines& lines, bool print = false) : r(lines) {
        load_variant(r.run.model, 1);
        build_systems(r.run.model);
        r.run.model.PrintResults = print;
        try {
            choose_bodies(r.run);
        } catch (const ProgramExit& e) {
            ok = false;  // the choice failed: the run ends as every ordinary end does
            if (e.status != 0)
                ADD_FAILURE() << "the run ended with " << e.status << " " << e.message;
        }
    }
    bool ok = true;
    std::vector<int> chosen() const {
        const WorkingModel& m = r.run.model;
        std::vector<int> out;
        for (int i = 1; i <= m.ChosenCount; ++i) out.push_back(m.ChosenSystem.at(i));
        return out;
    }
    std::size_t lines_read() const {
        return static_cast<std::size_t>(
            std::count_if(r.events().begin(), r.events().end(),
                          [](const std::string& e) { return e.starts_with("input "); }));
    }
    int pages_shown() const {
        return static_cast<int>(std::count_if(r.events().begin(), r.events().end(),
                                              [](const std::string& e) {
                                                  return e.starts_with("graphics page");
                                              }));
    }
    ScriptedRun r;
};

// The offer highlighted in red on a choice screen, 0 if none.
int red_offer(const TextScreen& s) {
    for (int offer = 1; offer <= 8; ++offer)
        if (s.cell(13, 2 * offer + 3).attr == 0x4F) return offer;
    return 0;
}

bool is_dismembering_error(const TextScreen& s) {
    return text_at(s, 23, 10, "Ошибка при расчленении конструкции.", 0x4E);
}

TEST(ChooseBodies, OutcomesOfTheChoice) {
    struct Case {
        const char* what;
        Lines lines;
        std::vector<int> chosen;
        bool ok;
        int pages;
    };
    const std::vector<Case> cases = {
        {"1, 2, 3 confirmed", marking({1, 2, 3}) + Lines{"", "y"}, {1, 2, 3}, true, 1},
        {"all seven: two scheme pages", marking({1, 2, 3, 4, 5, 6, 7}) + Lines{"", "", "Н"},
         {1, 2, 3, 4, 5, 6, 7}, true, 2},
        {"\"y \" and \" y\" do not mark",
         Lines{"y ", " y", "yy", "y", "y", "Y", "н", ""} + Lines{"", "y"}, {4, 5, 6, 7}, true, 1},
        {"only 4 and 5: dismembering error at y", marking({4, 5}) + Lines{"", "y", "", ""},
         {4, 5}, false, 1},
        {"nothing marked", marking({}) + Lines{"", "y", "", ""}, {}, false, 1},
        {"offer 8 marked", marking({1, 2, 3, 8}) + Lines{"", ""}, {1, 2, 3}, false, 0},
        {"n at an offer", Lines{"y", "т"}, {1}, false, 0},
        {"n at the confirmation", marking({1, 2, 3}) + Lines{"", "N"}, {1, 2, 3}, false, 1},
        {"other lines at the confirmation ask again",
         marking({1, 2, 3}) + Lines{"", "", "x", "r ", "y"}, {1, 2, 3}, true, 1},
    };
    for (const Case& c : cases) {
        Choice ch(c.lines);
        EXPECT_EQ(ch.chosen(), c.chosen) << c.what;
        EXPECT_EQ(ch.ok, c.ok) << c.what;
        EXPECT_EQ(ch.pages_shown(), c.pages) << c.what;
        EXPECT_EQ(ch.lines_read(), c.lines.size()) << c.what;
        EXPECT_EQ(ch.r.memory_printer.written, "") << c.what;
    }
}

TEST(ChooseBodies, HelpOffersTheSameSystemAgainAndYMarksItOnce) {
    Choice ch(Lines{"y", "", "s", "", "y", "y"} + Lines(4, "") + Lines{"", "y"});
    EXPECT_EQ(ch.chosen(), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(ch.ok);
    EXPECT_EQ(red_offer(ch.r.frame(3)), 3);
    const TextScreen& help = ch.r.frame(4);
    EXPECT_TRUE(text_at(help, 20, 6, "Помощь при выборе группы тел.", 0x74));
    EXPECT_TRUE(text_at(help, 20, 7, "Здесь поочередно выделяются красным  цветом", 0x71));
    EXPECT_TRUE(text_at(help, 20, 13, "отмечаются фиолетовым цветом.", 0x71));
    EXPECT_TRUE(text_at(help, 20, 15, "Если Вы хотите выйти из программы,  нажмите", 0x71));
    EXPECT_TRUE(text_at(help, 20, 18, "Для выхода из окна помощи нажмите \"ENTER\".", 0x71));
    EXPECT_TRUE(area_attr(help, 1, 23, 80, 25, 0x5F));
    EXPECT_EQ(red_offer(ch.r.frame(5)), 3);
    EXPECT_EQ(red_offer(ch.r.frame(6)), 4);
}

TEST(ChooseBodies, RedoEmptiesTheListAndStartsAgainAtOfferOne) {
    Choice ch(marking({1, 2, 3}) + Lines{"", "к"} + marking({4, 5, 6}) + Lines{"", "y"});
    EXPECT_EQ(ch.chosen(), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(ch.ok);
    EXPECT_EQ(ch.r.run.model.ChosenSystem.at(7), 0);
    // Frame 9 is the confirmation, 10 the first offer of the new round: nothing magenta.
    const TextScreen& again = ch.r.frame(10);
    EXPECT_EQ(red_offer(again), 1);
    EXPECT_TRUE(area_attr(again, 13, 7, 68, 21, 0x3F));
}

TEST(ChoiceScreen, HighlightedOffersReadDifferentlyFromTheList) {
    // At offer 5, after marking 1 and 4.
    Choice ch(Lines{"y", "", "", "y", "n"});
    const TextScreen& s = ch.r.frame(5);
    EXPECT_TRUE(text_at(s, 13, 1, "Укажите тела, для которых Вы будете записывать уравнения",
                        0x1E));
    EXPECT_TRUE(text_at(s, 13, 2, "равновесия. Если красным цветом выделено нужное тело, то",
                        0x1E));
    EXPECT_TRUE(text_at(s, 13, 3, "нажмите \"y ENTER\", в противном случае - \"ENTER\".", 0x1E));
    EXPECT_TRUE(text_at(s, 7, 23, "Помощь:", 0x7F));
    EXPECT_TRUE(text_at(s, 24, 23, "Выбор тела:", 0x3F));
    EXPECT_TRUE(text_at(s, 24, 24, "ENTER", 0x3F));
    EXPECT_TRUE(text_at(s, 43, 23, "Отметить тело:", 0x5F));
    EXPECT_TRUE(text_at(s, 43, 24, "y ENTER", 0x5F));
    EXPECT_TRUE(text_at(s, 68, 24, "n ENTER", 0x6F));

    EXPECT_TRUE(text_at(s, 13, 5, "     Тело  AFC", 0x5F));
    EXPECT_TRUE(area_attr(s, 13, 5, 68, 6, 0x5F));
    EXPECT_TRUE(text_at(s, 13, 7, "     Тело CED ", 0x3F));
    EXPECT_TRUE(text_at(s, 18, 9, "Тело DBKN", 0x3F));
    EXPECT_TRUE(text_at(s, 18, 11, "Конструкция в целом  ( AFC + CED + DBKN ).", 0x5F));
    EXPECT_TRUE(area_attr(s, 13, 11, 68, 12, 0x5F));
    EXPECT_TRUE(text_at(s, 18, 13, "Система тел  AFC  и  CED  ( AFC + CED ).", 0x4F));
    EXPECT_TRUE(area_attr(s, 13, 13, 68, 14, 0x4F));
    EXPECT_TRUE(text_at(s, 18, 15, "Система тел:  AFC  и  DBKN  ( AFC + DBKN ).", 0x3F));
    EXPECT_TRUE(text_at(s, 18, 17, "Система тел:  CED  и  DBKN  ( CED + DBKN ).", 0x3F));
    EXPECT_TRUE(text_at(s, 18, 19, "Другая система тел.", 0x3F));
    EXPECT_TRUE(area_attr(s, 13, 15, 68, 21, 0x3F));
    EXPECT_TRUE(area_attr(s, 69, 5, 80, 21, 0x1E));
    // The answer is echoed on the second row of the red bar.
    EXPECT_EQ(s.cursor_col(), 13);
    EXPECT_EQ(s.cursor_row(), 14);
}

TEST(ChoiceScreen, OfferEightTakesThreeRows) {
    Choice ch(Lines(7, "") + Lines{"n"});
    const TextScreen& s = ch.r.frame(8);
    EXPECT_TRUE(text_at(s, 13, 19, "     Другая система тел.", 0x4F));
    EXPECT_TRUE(area_attr(s, 13, 19, 68, 21, 0x4F));
    EXPECT_TRUE(area_attr(s, 13, 5, 68, 18, 0x3F));
}

TEST(ConfirmScreen, ShortListWithTheMarkedSystemsInMagenta) {
    Choice ch(marking({2, 6}) + Lines{"", "s", "", "n"});
    const TextScreen& s = ch.r.frame(9);
    EXPECT_TRUE(text_at(s, 13, 1, "Выделение обозначений тел закончено. Для продолжения ", 0x1F));
    EXPECT_TRUE(text_at(s, 13, 2, "решения задачи нажмите \"y ENTER\". Если Вы хотите заново",
                        0x1F));
    EXPECT_TRUE(text_at(s, 13, 3, "произвести выделение, нажмите \"r ENTER\".", 0x1F));
    EXPECT_TRUE(area_attr(s, 1, 4, 12, 22, 0x1F));
    EXPECT_TRUE(text_at(s, 24, 23, "Продолжить:", 0x3F));
    EXPECT_TRUE(text_at(s, 24, 24, "y ENTER", 0x3F));
    EXPECT_TRUE(text_at(s, 43, 23, "Выделить заново:", 0x5F));
    EXPECT_TRUE(text_at(s, 43, 24, "r ENTER", 0x5F));
    EXPECT_TRUE(text_at(s, 18, 5, "Тело AFC", 0x3F));
    EXPECT_TRUE(text_at(s, 18, 7, "Тело  CED", 0x5F));
    EXPECT_TRUE(text_at(s, 18, 11, "Конструкция в целом.  ", 0x3F));
    EXPECT_TRUE(text_at(s, 18, 13, "Система тел:  AFC  и  CED  ", 0x3F));
    EXPECT_TRUE(text_at(s, 18, 15, "Система тел  AFC  и  DBKN  ( AFC + DBKN ).", 0x5F));
    EXPECT_TRUE(text_at(s, 18, 19, "Другая система тел.", 0x3F));

    const TextScreen& help = ch.r.frame(10);
    EXPECT_TRUE(text_at(help, 20, 6, "Помощь при выборе группы тел.", 0x74));
    EXPECT_TRUE(text_at(help, 20, 7, "Фиолетовым цветом здесь выделены  обозначе-", 0x71));
    EXPECT_TRUE(text_at(help, 20, 13, "клавишу \"r\", затем \"ENTER\"", 0x71));
    EXPECT_TRUE(text_at(help, 20, 16, "клавишу \"n\", затем \"ENTER\".", 0x71));
    // After the help the confirmation again, without the schemes.
    EXPECT_TRUE(text_at(ch.r.frame(11), 18, 7, "Тело  CED", 0x5F));
    EXPECT_EQ(ch.pages_shown(), 1);
    EXPECT_FALSE(ch.ok);
}

TEST(DismemberingError, PanelCorrectionMessageAndPrintedLines) {
    Choice ch(marking({4, 5}) + Lines{"", "y", "", ""}, true);
    EXPECT_FALSE(ch.ok);
    const testing::ScreenTest correction =
        testing::shows(25, 9, "Исправьте ошибки в решении задачи,");
    ASSERT_TRUE(testing::screens_from(ch.r, is_dismembering_error, {correction}));
    const TextScreen& s = ch.r.frame(testing::find_frame(ch.r, is_dismembering_error));
    EXPECT_TRUE(area_attr(s, 19, 9, 61, 11, 0x4E));
    EXPECT_TRUE(area_attr(s, 19, 13, 61, 16, 0x4E));
    EXPECT_TRUE(area_attr(s, 1, 1, 80, 8, 0x1E));
    EXPECT_TRUE(text_at(s, 23, 12, "Нажмите ", 0x4E));
    EXPECT_TRUE(text_at(s, 31, 12, "\"ENTER\"", 0xCE));
    EXPECT_TRUE(
        text_at(ch.r.frame(ch.r.frames()), 25, 9, "Исправьте ошибки в решении задачи,", 0x4E));
    EXPECT_EQ(ch.r.beeps(), 2);
    EXPECT_EQ(ch.r.memory_printer.written, "Ошибка при расчленении конструкции.\n\n");
}

TEST(DismemberingError, AtOfferEightBeforeAnySchemes) {
    Choice ch(marking({1, 2, 3, 8}) + Lines{"", ""}, true);
    EXPECT_TRUE(is_dismembering_error(ch.r.frame(9)));
    EXPECT_EQ(ch.pages_shown(), 0);
    EXPECT_EQ(ch.r.memory_printer.written, "Ошибка при расчленении конструкции.\n\n");
}

// The longest wording of every variant stays on the first row of its bar.
TEST(ChoiceScreen, EveryVariantsOffersFitTheirRow) {
    for (int v = 1; v <= 30; ++v) {
        ScriptedRun r({});
        WorkingModel& m = r.run.model;
        load_variant(m, v);
        build_systems(m);
        TextScreen& t = r.console.text();
        for (int offer = 1; offer <= 8; ++offer) {
            draw_choice_screen(t, m);
            highlight_system(t, m, offer, 0x4F);
            const int row = 2 * offer + 4;
            EXPECT_EQ(t.text_at(13, row, 56), std::string(56, ' '))
                << "variant " << v << " offer " << offer;
        }
    }
}

}  // namespace
}  // namespace q4
