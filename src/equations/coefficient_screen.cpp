#include "equations/coefficient_screen.hpp"

#include <cstdint>
#include <string>

#include "data/codes.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/key_bars.hpp"
#include "dialogue/panels.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

constexpr int kNamesRow = 16;
constexpr int kCellsRow = 17;
constexpr int kCellWidth = 7;
constexpr int kFreeTermLeft = 70;

int cell_left(int i) { return kCellWidth * i - 3; }

// A part of the explanation singled out in white; the running text goes on in yellow.
void in_white(TextScreen& t, std::string_view text) {
    t.set_attr(attr::kHeading);
    t.write_text(text);
    t.set_attr(attr::kScreen);
}

void number_in_white(TextScreen& t, int e, std::string_view after) {
    t.set_attr(attr::kHeading);
    t.write_int(e);
    t.write_text(after);
    t.set_attr(attr::kScreen);
}

void explanations(TextScreen& t, const WorkingModel& m, int e, int c, EntryMode mode) {
    t.window(7, 1, TextScreen::kCols, 15);
    t.set_attr(attr::kScreen);
    t.new_line();
    t.write_text("Рассматривается случай возникновения реакции ");
    t.write_text("в односторонней ");
    in_white(t, "связи  ");
    in_white(t, std::string(1, case_letter(m.CaseLetter)));
    t.new_line();
    t.new_line();
    t.write_text("Идет процесс ввода коэффициентов  ");
    number_in_white(t, e, " - го уравнения ");
    t.write_text("системы.");
    t.new_line();
    t.new_line();
    if (mode == EntryMode::Coefficient) {
        t.write_text("Введите коэффициент при ");
        in_white(t, "неизвестной  " + m.UnknownName.at(c) + ".");
        t.new_line();
    } else {
        t.write_text("Введите свободный член уравнения, т.е. член, ");
        t.write_text("не зависящий от перемен-");
        t.new_line();
        write_lines(t, {"ных и расположенный в правой части уравнения."});
    }
    t.write_text("Для этого наберите на клавиатуре число, ");
    t.write_text("используя  десятичную  точку,");
    t.new_line();
    t.write_text("затем нажмите \"ENTER\". Для нецелых чисел после десятичной ");
    t.write_text("точки  ука-");
    t.new_line();
    t.write_text("зать не менее ");
    in_white(t, "трех");
    t.write_text(" знаков.");
    t.new_line();
    t.new_line();
    t.write_text("Если  Вы  хотите  заново  ввести  коэффициенты  ");
    number_in_white(t, e, " - го  уравнения");
    t.write_text(", то");
    t.new_line();
    t.write_text("нажмите \"r ENTER\"");
    t.new_line();
}

// Right-aligned in the seven columns above its cell.
void unknown_names(TextScreen& t, const WorkingModel& m) {
    t.go_to(4, kNamesRow);
    for (int i = 1; i <= kUnknownColumns; ++i) {
        const std::string& name = m.UnknownName.at(i);
        const int pad = kCellWidth - static_cast<int>(utf8_length(name));
        t.write_text(std::string(static_cast<std::size_t>(pad > 0 ? pad : 0), ' '));
        t.write_text(name);
    }
}

// The cell is cleared in its own window; the value is written on the whole screen at the
// cell's left edge, as the explanations promise.
void cell(TextScreen& t, int left, std::uint8_t a, const double* value) {
    t.window(left, kCellsRow, left + kCellWidth - 1, kCellsRow + 1);
    t.set_attr(a);
    t.clear_window();
    whole_screen(t);
    t.set_attr(a);
    if (value) {
        t.go_to(left, kCellsRow);
        t.write_real(*value, kCellWidth, 2);
    }
}

std::uint8_t cell_colour(bool ok, bool current) {
    if (!ok) return attr::kMarked;
    return current ? attr::kEnterBar : attr::kQuestion;
}

}  // namespace

void coefficient_key_bar(TextScreen& t) {
    clear_screen(t);
    four_key_bar(t, KeyHint{"Ввод числа:", "число ENTER", 4},
                 KeyHint{"Ввести заново:", "r ENTER", 3});
}

void coefficient_screen(TextScreen& t, const WorkingModel& m, int e, int c, EntryMode mode) {
    if (t.unseen()) return;  // composed for no one: a scripted run that records nothing
    coefficient_key_bar(t);
    explanations(t, m, e, c, mode);
    const int cursor_x = t.where_x();
    const int cursor_y = t.where_y();

    whole_screen(t);
    unknown_names(t, m);
    const auto& row = m.StudentMatrix.row(e);
    for (int i = 1; i <= kUnknownColumns; ++i)
        cell(t, cell_left(i), cell_colour(m.CoefficientOk.at(e, i), i == c),
             i < c ? &row.at(i) : nullptr);
    t.set_attr(attr::kHeading);
    t.go_to(68, kCellsRow);
    t.write_text("=");
    cell(t, kFreeTermLeft,
         cell_colour(m.CoefficientOk.at(e, kFreeTermColumn), mode == EntryMode::FreeTerm),
         mode == EntryMode::Summary ? &row.at(kFreeTermColumn) : nullptr);

    switch (mode) {
    case EntryMode::Coefficient:
        t.go_to(cell_left(c) + 1, kCellsRow);
        t.set_attr(attr::kEnterBar);
        break;
    case EntryMode::FreeTerm:
        t.go_to(kFreeTermLeft + 1, kCellsRow);
        t.set_attr(attr::kEnterBar);
        break;
    case EntryMode::Summary:
        t.window(7, 1, TextScreen::kCols, 15);
        t.go_to(cursor_x, cursor_y);
        t.set_attr(attr::kScreen);
        break;
    }
}

void summary_screen(TextScreen& t, const WorkingModel& m, int e) {
    coefficient_screen(t, m, e, kSummaryColumn, EntryMode::Summary);
    t.window(21, 23, 40, 25);
    t.set_attr(attr::kQuestion);
    t.clear_window();
    t.go_to(4, 1);
    t.write_text("Продолжить:");
    t.go_to(4, 2);
    t.write_text("y ENTER");

    t.window(1, 1, TextScreen::kCols, 15);
    t.set_attr(attr::kScreen);
    t.clear_window();
    t.window(7, 2, TextScreen::kCols, 15);
    t.write_text("Ввод коэффициентов  ");
    number_in_white(t, e, " - го уравнения");
    t.write_text(" закончен. Проверьте правильность");
    t.new_line();
    write_lines(t, {"ввода.", ""});
    t.write_text("Если коэффициенты введены правильно, то нажмите  клавишу  \"y\",");
    t.write_text("  затем");
    t.new_line();
    write_lines(t, {"\"ENTER\".", ""});
    t.write_text("Если Вы хотите заново ввести коэффициенты ");
    number_in_white(t, e, " - го уравнения");
    t.write_text(" то нажмите");
    t.new_line();
    write_lines(t, {"клавишу \"r\", затем \"ENTER\"."});
}

}  // namespace q4
