#pragma once
// Screens as the dialogue draws them, for the front end benchmarks.

#include "platform/raster.hpp"
#include "platform/text_screen.hpp"

namespace q4::bench {

// The question between the two cases: a white-on-cyan panel with Russian text on the blue
// screen, and a key bar. The cursor is left where the answer is typed.
inline void question_screen(TextScreen& t) {
    t.window(1, 1, 80, 25);
    t.set_attr(0x1E);
    t.clear_window();
    t.window(13, 7, 67, 17);
    t.set_attr(0x3F);
    t.clear_window();
    t.window(17, 8, 67, 17);
    t.new_line();
    t.write_text("Рассмотрим случай, когда  возникает  реакция  в");
    t.new_line();
    t.write_text("односторонней связи  ");
    t.set_attr(0x4F);
    t.write_text("F");
    t.set_attr(0x3F);
    t.write_text(".  Если  матрица  коэффи-");
    t.new_line();
    t.write_text("циентов системы уравнений равновесия для  этого");
    t.new_line();
    t.write_text("случая отличается от матрицы коэффициентов  для");
    t.new_line();
    t.write_text("случая возникновения  реакции  в  односторонней");
    t.new_line();
    t.write_text("связи ");
    t.set_attr(0x4F);
    t.write_text("E");
    t.set_attr(0x3F);
    t.write_text(" только  одним  столбцом,  соответствую-");
    t.new_line();
    t.write_text("щим реакции RF, то нажмите  \"y\", затем  \"ENTER\".");
    t.new_line();
    t.write_text("В противном случае нажмите ");
    t.set_attr(0xBF);
    t.write_text("\"ENTER\"");
    t.set_attr(0x3F);
    t.write_text(".");
    t.window(1, 23, 80, 25);
    t.set_attr(0x5F);
    t.clear_window();
    t.go_to(38, 2);
    t.write_text("ENTER");
    t.window(1, 1, 80, 25);
    t.set_attr(0x1E);
    t.go_to(40, 20);
}

// A help panel: red and blue on light grey, another layout altogether.
inline void help_screen(TextScreen& t) {
    t.window(1, 1, 80, 25);
    t.set_attr(0x1E);
    t.clear_window();
    t.window(1, 23, 80, 25);
    t.set_attr(0x5F);
    t.clear_window();
    t.window(5, 2, 76, 21);
    t.set_attr(0x74);
    t.clear_window();
    t.window(10, 2, 76, 21);
    t.new_line();
    t.new_line();
    t.write_text("Помощь: номер варианта");
    t.set_attr(0x71);
    for (int i = 0; i < 12; ++i) {
        t.new_line();
        t.write_text("Введите номер варианта задания от 1 до 30 и нажмите ENTER.");
    }
    t.new_line();
    t.write_text("Для выхода из окна помощи нажмите ");
    t.set_attr(0xF1);
    t.write_text("\"ENTER\"");
    t.window(1, 1, 80, 25);
}

// A scheme page: frames, a bar with its text, bodies in thick lines, arcs, point letters.
inline void scheme_page(Raster& r) {
    r.reset();
    r.set_background(1);
    r.set_color(15);
    r.set_line(LineStyle::Solid, 3);
    r.rectangle(0, 0, 479, 190);
    r.rectangle(479, 0, 639, 200);
    r.set_fill(5);
    r.bar(0, 190, 477, 200);
    r.text_at(77, 191, " Для продолжения работы нажмите  \"ENTER\"");
    r.set_fill(3);
    r.bar(481, 2, 637, 11);
    r.text_at(488, 3, "  Реакции связей");
    for (int k = 0; k < 4; ++k) {
        const int x = 40 + k * 110, y = 160;
        r.line(x, y, x + 60, y - 100);
        r.line(x + 60, y - 100, x + 100, y - 100);
        r.set_line(LineStyle::Solid, 1);
        r.arc(x + 30, y - 50, 0, 270, 12);
        r.set_line(LineStyle::Solid, 3);
        r.set_color(14);
        r.line(x - 2, y, x + 2, y);
        r.text_at(x + 5, y - 9, "A");
        r.set_color(15);
    }
}

}  // namespace q4::bench
