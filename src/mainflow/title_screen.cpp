#include "mainflow/title_screen.hpp"

#include <string>

#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"
#include "platform/font8x8.hpp"
#include "platform/utf8.hpp"
#include "practice/practice_mode.hpp"

namespace q4 {

namespace {

constexpr int kLetter = 8;
constexpr std::uint8_t kTitleText = 0x5E;  // yellow on magenta
constexpr std::uint8_t kTitleKey = 0xDF;   // blinking white on magenta

}  // namespace

void big_char(TextScreen& t, int x, int y, char32_t c, char32_t fill) {
    const Glyph& g = font_glyph(c);
    for (int r = 1; r <= kLetter; ++r) {
        const std::uint8_t bits = g[static_cast<std::size_t>(r - 1)];
        for (int b = 0; b < kLetter; ++b) {
            if (!(bits & (0x80 >> b))) continue;
            const int col = x + b;
            const int row = y - kLetter + r;
            if (col < 1 || row < 1 || col > t.window_width() || row > t.window_height())
                continue;
            t.cell(t.window_left() + col - 1, t.window_top() + row - 1) = Cell{fill, t.attr()};
        }
    }
}

void big_text(TextScreen& t, int x, int y, char32_t front, char32_t back,
              std::string_view text) {
    int bottom = y + 1;
    if (bottom < 9) bottom = 9;
    if (bottom > t.window_height()) bottom = t.window_height();
    std::u32string chars = utf8_decode(text);
    while (!chars.empty() &&
           x + kLetter * static_cast<int>(chars.size()) - 1 > t.window_width())
        chars.pop_back();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int left = x + kLetter * static_cast<int>(i);
        big_char(t, left, bottom, chars[i], front);
        big_char(t, left - 1, bottom - 1, chars[i], back);
    }
}

void show_title(Console& console) { show_title(console, false); }

void show_title(Console& console, bool practice) {
    TextScreen& t = console.text();
    t.window(1, 1, TextScreen::kCols, TextScreen::kRows);
    t.set_text_background(5);
    t.clear_window();
    t.set_text_foreground(14);
    t.set_text_background(2);
    big_text(t, 22, 12, U' ', U'░', "Q - 4");

    t.set_text_background(5);
    t.window(11, 15, 80, 25);
    write_lines(t, {
        "Обучающая и контролирующая программа для курсового задания",
        "\"Q - 4\" по статике (сборник курсовых заданий по теоретической",
        "механике, раздел \"Статика твердого тела\").  Версия 2.0.",
        "",
        "Задание и методика проверки: кафедра теоретической механики.",
        "Программа проверяет решение по шагам: тела, реакции, уравнения",
        "равновесия и их решение; ошибки показывает и просит исправить их.",
        "Замечания и предложения направляйте преподавателю, ведущему занятия.",
    });
    t.set_attr(kTitleText);
    t.write_text("                    ");
    write_press_enter(t, "\"ENTER\"", kTitleKey);
    t.new_line();
    if (practice) {
        // Under the invitation, so that nobody takes the run for an exam.
        t.write_text("                    ");
        t.set_attr(attr::kEnterBar);
        t.write_text(kPracticeWord);
        t.set_attr(kTitleText);
        t.write_text(":  подсказки к ошибкам, без кода.");
        t.new_line();
    }
    console.read_line();
}

}  // namespace q4
