#include "mainflow/variant_loop.hpp"

#include <gtest/gtest.h>

#include "support/scripted_run.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::find_frame;
using testing::screens_from;
using testing::ScriptedRun;
using testing::text_at;

// The dialogue of these tests starts at the prompt, whatever the title asks before it.
constexpr auto is_prompt = testing::asks_variant;
bool is_error_dialog(const TextScreen& s) {
    return s.text_at(25, 9, 33) == "Ошибка при вводе номера варианта.";
}
bool is_help(const TextScreen& s) {
    return testing::stands_at(s, 20, 5, "Помощь при вводе номера варианта.");
}
bool is_dialog_help(const TextScreen& s) {
    return testing::stands_at(s, 11, 5, "Помощь в исправлении ошибки при вводе номера варианта.");
}

TEST(VariantLoop, LineToVariant) {
    struct Case {
        const char* line;
        int variant;
    };
    for (const Case c : {Case{"7", 7}, {"07", 7}, {"1", 1}, {"30", 30}, {"10", 10}, {"0", 0},
                         {"00", 0}, {"31", 0}, {"99", 0}, {"", 0}, {" 7", 0}, {"7 ", 0},
                         {"007", 0}, {"s", 0}, {"7a", 0}, {"-7", 0}, {"٧", 0}})
        EXPECT_EQ(variant_from_line(c.line), c.variant) << '"' << c.line << '"';
}

TEST(VariantLoop, ValidLinesGoOnToThePrinterQuestion) {
    struct Case {
        const char* line;
        int variant;
    };
    for (const Case c : {Case{"7", 7}, {"07", 7}, {"30", 30}}) {
        const char* line = c.line;
        ScriptedRun r({"", line, "", "n"});  // "n" leaves at the body choice
        EXPECT_EQ(r.finish(), 0);
        EXPECT_EQ(r.run.model.Variant, c.variant) << line;
        EXPECT_TRUE(
            screens_from(r, is_prompt, {testing::asks_whether_to_print, testing::asks_bodies}))
            << line;
        EXPECT_EQ(r.beeps(), 0);
    }
}

TEST(VariantLoop, WrongLinesOpenTheErrorDialog) {
    for (const char* line : {"0", "00", "31", "99", "", " 7", "7 ", "007", "c", "ab", "т7"}) {
        ScriptedRun r({"", line, "n"});
        EXPECT_EQ(r.finish(), 0) << line;
        EXPECT_TRUE(screens_from(r, is_prompt, {is_error_dialog})) << '"' << line << '"';
        EXPECT_EQ(r.beeps(), 1);
        EXPECT_TRUE(is_error_dialog(r.frame(r.frames())));  // left from the dialog
    }
}

TEST(VariantLoop, HelpAndLeavingOnThePrompt) {
    for (const char* help : {"s", "S", "ы", "Ы"}) {
        ScriptedRun r({"", help, "", "n"});
        EXPECT_EQ(r.finish(), 0);
        ASSERT_TRUE(screens_from(r, is_prompt, {is_help, is_prompt})) << help;
        EXPECT_TRUE(text_at(r.frame(find_frame(r, is_help)), 20, 5,
                            "Помощь при вводе номера варианта.", 0x74));
    }
    for (const char* leave : {"n", "N", "т", "Т"}) {
        ScriptedRun r({"", leave, "never read"});
        EXPECT_EQ(r.finish(), 0);
        EXPECT_TRUE(screens_from(r, is_prompt)) << leave;
        EXPECT_EQ(r.beeps(), 0);
        EXPECT_TRUE(area_attr(r.console.text(), 1, 1, 80, 25, 0x1E));
        EXPECT_EQ(r.console.text().row_text(24), std::string(80, ' '));
    }
}

TEST(VariantLoop, PromptScreenLayout) {
    ScriptedRun r({"", "n"});
    r.finish();
    ASSERT_TRUE(screens_from(r, is_prompt));
    const TextScreen& s = r.frame(find_frame(r, is_prompt));
    EXPECT_TRUE(area_attr(s, 1, 1, 80, 4, 0x1E));
    EXPECT_TRUE(area_attr(s, 21, 5, 57, 7, 0x3F));
    EXPECT_TRUE(area_attr(s, 58, 5, 80, 7, 0x1E));
    EXPECT_TRUE(text_at(s, 25, 6, "Введите номер варианта:  ", 0x3F));
    EXPECT_TRUE(text_at(s, 21, 10, "Наберите на клавиатуре номер Вашего", 0x1E));
    EXPECT_TRUE(text_at(s, 21, 11, "варианта, затем нажмите ENTER", 0x1E));
    EXPECT_TRUE(text_at(s, 21, 14, "Для получения помощи нажмите", 0x1E));
    EXPECT_TRUE(text_at(s, 21, 15, "клавишу \"s\", затем \"ENTER\"", 0x1E));
    EXPECT_TRUE(text_at(s, 11, 23, "Помощь:", 0x7F));
    EXPECT_TRUE(text_at(s, 11, 24, "s ENTER", 0x7F));
    EXPECT_TRUE(text_at(s, 35, 23, "Ввод варианта:", 0x5F));
    EXPECT_TRUE(text_at(s, 35, 24, "номер ENTER", 0x5F));
    EXPECT_TRUE(text_at(s, 65, 23, "Выход:", 0x6F));
    EXPECT_TRUE(text_at(s, 65, 24, "n ENTER", 0x6F));
    // The number is typed right after the prompt, yellow on blue over the cyan panel.
    EXPECT_EQ(s.cursor_col(), 50);
    EXPECT_EQ(s.cursor_row(), 6);
    EXPECT_EQ(s.attr(), 0x1E);
    EXPECT_EQ(s.window_width(), 80);
}

TEST(VariantLoop, HelpScreenLayout) {
    ScriptedRun r({"", "s", "", "n"});
    r.finish();
    ASSERT_TRUE(screens_from(r, is_prompt, {is_help, is_prompt}));
    const TextScreen& s = r.frame(find_frame(r, is_help));
    EXPECT_TRUE(area_attr(s, 15, 3, 19, 20, 0x74));
    EXPECT_TRUE(area_attr(s, 68, 3, 80, 20, 0x1E));
    EXPECT_TRUE(area_attr(s, 1, 23, 80, 25, 0x5F));
    const char* body[] = {"Для ввода варианта наберите на клавиатуре",
                          "номер Вашего варианта, затем нажмите \"ENTER\"",
                          "",
                          "Номером варианта может быть любое целое",
                          "число от 1 до 30",
                          "",
                          "Если Вы хотите выйти из программы, нажмите",
                          "клавишу \"n\", затем \"ENTER\"",
                          "",
                          "",
                          "Для выхода из окна помощи нажмите \"ENTER\""};
    EXPECT_EQ(s.text_at(20, 6, 40), std::string(40, ' '));
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(text_at(s, 20, 7 + i, body[i], 0x71)) << i;
}

TEST(VariantErrorDialog, LayoutAndAnswers) {
    ScriptedRun r({"", "0", "С", "31", "т"});
    EXPECT_EQ(r.finish(), 0);
    ASSERT_TRUE(screens_from(r, is_prompt, {is_error_dialog, is_prompt, is_error_dialog}));
    const TextScreen& s = r.frame(find_frame(r, is_error_dialog));
    EXPECT_TRUE(area_attr(s, 19, 8, 63, 13, 0x4E));
    EXPECT_TRUE(area_attr(s, 1, 1, 80, 7, 0x1E));
    EXPECT_TRUE(text_at(s, 25, 9, "Ошибка при вводе номера варианта.", 0x4E));
    EXPECT_TRUE(text_at(s, 25, 10, "Если Вы хотите продолжить решение", 0x4E));
    EXPECT_TRUE(text_at(s, 25, 11, "задачи,  нажмите  клавишу  \"c\" , ", 0x4E));
    EXPECT_TRUE(text_at(s, 25, 12, "затем \"ENTER\"", 0x4E));
    EXPECT_TRUE(text_at(s, 11, 23, "Помощь:", 0x7F));
    EXPECT_TRUE(text_at(s, 36, 23, "Продолжить:", 0x5F));
    EXPECT_TRUE(text_at(s, 36, 24, "c ENTER", 0x5F));
    EXPECT_TRUE(text_at(s, 65, 24, "n ENTER", 0x6F));
    EXPECT_EQ(s.cursor_row(), 13);
    EXPECT_EQ(s.cursor_col(), 25);
    EXPECT_EQ(s.attr(), 0x4E);
    // The Cyrillic "С" tries again: the prompt (above); "т" leaves.
    EXPECT_EQ(r.beeps(), 2);
    EXPECT_EQ(r.events().back(), "input т");
}

TEST(VariantErrorDialog, EveryOtherLineRedrawsItWithANewBeep) {
    ScriptedRun r({"", "0", "cc", "", "x", "n "," c", "c", "n"});
    EXPECT_EQ(r.finish(), 0);
    EXPECT_TRUE(screens_from(r, is_prompt,
                             {is_error_dialog, is_error_dialog, is_error_dialog, is_error_dialog,
                              is_error_dialog, is_error_dialog, is_prompt}));
    EXPECT_EQ(r.beeps(), 6);
    // Each frame of the dialog comes right after its beep.
    const auto& ev = r.events();
    for (std::size_t i = 0; i < ev.size(); ++i)
        if (ev[i].starts_with("beep")) {
            EXPECT_TRUE(ev[i + 1].starts_with("frame")) << i;
        }
}

TEST(VariantErrorDialog, HelpLeadsBackToTheDialogNotThePrompt) {
    ScriptedRun r({"", "0", "ы", "", "c", "n"});
    EXPECT_EQ(r.finish(), 0);
    ASSERT_TRUE(
        screens_from(r, is_prompt, {is_error_dialog, is_dialog_help, is_error_dialog, is_prompt}));
    const TextScreen& help = r.frame(find_frame(r, is_dialog_help));
    EXPECT_TRUE(area_attr(help, 6, 3, 10, 20, 0x74));
    EXPECT_TRUE(area_attr(help, 1, 23, 80, 25, 0x5F));
    EXPECT_TRUE(text_at(help, 11, 5, "Помощь в исправлении ошибки при вводе номера варианта.", 0x74));
    EXPECT_TRUE(text_at(help, 11, 6, "Вы ошиблись при вводе номера варианта задачи. Процесс ввода", 0x71));
    EXPECT_TRUE(text_at(help, 11, 12, "виши \"n\" (выход из программы).", 0x71));
    EXPECT_EQ(help.text_at(11, 13, 60), std::string(60, ' '));
    EXPECT_TRUE(text_at(help, 11, 14, "После выхода из окна помощи Вы  должны  выполнить  одно  из", 0x71));
    EXPECT_TRUE(text_at(help, 11, 18, "клавишу \"n\", затем \"ENTER\" (выход из программы).", 0x71));
    EXPECT_TRUE(text_at(help, 11, 20, "Для выхода из окна помощи нажмите \"ENTER\".", 0x71));
    EXPECT_EQ(r.beeps(), 2);
}

}  // namespace
}  // namespace q4
