#include "solution/results_screens.hpp"

#include <cstdio>

#include "data/codes.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"
#include "solution/equation_line.hpp"

namespace q4 {

namespace {

constexpr int kCellWidth = 8;

void press_enter_hint(TextScreen& t, int col, int row) {
    whole_screen(t);
    t.go_to(col, row);
    write_press_enter(t, "\"ENTER\"");
}

}  // namespace

std::string unknown_names_row(const WorkingModel& m) {
    std::string out;
    char buf[32];
    for (int u = 1; u <= kUnknownColumns; ++u) {
        std::snprintf(buf, sizeof buf, "%8s", m.UnknownName.at(u).c_str());
        out += buf;
    }
    return out;
}

void draw_entered_data(TextScreen& t, const WorkingModel& m) {
    if (t.unseen()) return;  // composed for no one: a scripted run that records nothing
    whole_screen(t);
    t.go_to(5, 2);
    t.write_text("Случай возникновения реакции в односторонней связи  ");
    t.set_attr(attr::kHeading);
    t.write_char(static_cast<char32_t>(case_letter(m.CaseLetter)));
    t.write_text(".");
    whole_screen(t);
    t.go_to(5, 3);
    t.write_text("Вводимые данные:");

    t.window(1, 4, kUnknownColumns * kCellWidth, 4);
    t.set_attr(attr::kEnterBar);
    t.clear_window();
    // Written in the whole screen: filling a one-row window to its edge would scroll it.
    whole_screen(t);
    t.set_attr(attr::kEnterBar);
    t.go_to(1, 4);
    t.write_text(unknown_names_row(m));

    for (int e = 1; e <= kEquationCount; ++e)
        for (int c = 1; c <= kFreeTermColumn; ++c) {
            t.window(kCellWidth * c - 7, 2 * e + 3, kCellWidth * c, 2 * e + 4);
            t.set_attr(m.CoefficientOk.at(e, c) ? attr::kQuestion : attr::kMarked);
            t.clear_window();
            t.write_text(cell_number(m.StudentMatrix.at(e, c)));
        }
    press_enter_hint(t, 5, 24);
}

void draw_equations(TextScreen& t, const WorkingModel& m) {
    clear_screen(t);
    t.go_to(9, 2);
    t.write_text("Уравнения равновесия:");
    open_panel(t, PanelBox{5, 4, 76, 22, 5, 5}, attr::kQuestion);
    for (int e = 1; e <= kEquationCount; ++e) {
        t.write_text(equation_line(m.StudentMatrix.row(e), m.UnknownName));
        if (e < kEquationCount) {
            t.new_line();
            t.new_line();
        }
    }
    whole_screen(t);
    t.go_to(9, 23);
    t.write_text("Сверьте уравнения, записанные на экране, с уравнениями,");
    t.go_to(9, 24);
    t.write_text("полученными Вами. Если системы уравнений совпадают, нажмите");
    t.go_to(9, 25);
    t.write_text("\"y ENTER\", в противном случае - \"n ENTER\"");
}

void draw_values(TextScreen& t, const WorkingModel& m) {
    clear_screen(t);
    t.go_to(28, 2);
    t.write_text("Величины искомых реакций:");
    open_panel(t, PanelBox{24, 4, 56, 22, 28, 5}, attr::kQuestion);
    for (int u = 1; u <= kUnknownColumns; ++u) {
        t.write_text(m.UnknownName.at(u) + " = " + cell_number(m.Solution.at(u)));
        if (u < kUnknownColumns) {
            t.new_line();
            t.new_line();
        }
    }
    press_enter_hint(t, 28, 24);
}

}  // namespace q4
