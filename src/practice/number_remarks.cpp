#include "practice/number_remarks.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogue/attributes.hpp"
#include "dialogue/number_syntax.hpp"
#include "dialogue/panels.hpp"
#include "platform/utf8.hpp"
#include "practice/slip_names.hpp"

namespace q4 {

namespace {

constexpr int kRemarkRow = 22;
constexpr std::size_t kShownChars = 12;  // the remark keeps to one row

}  // namespace

std::optional<double> decimal_comma_number(std::string_view line) {
    if (std::count(line.begin(), line.end(), ',') != 1 || line.find('.') != std::string_view::npos)
        return std::nullopt;
    std::string with_point(line);
    std::replace(with_point.begin(), with_point.end(), ',', '.');
    return parse_number(with_point);
}

std::string comma_remark(std::string_view line) {
    std::string shown(line.substr(line.find_first_not_of(' ')));
    std::replace(shown.begin(), shown.end(), ',', '.');
    std::u32string chars = utf8_decode(shown);
    if (chars.size() > kShownChars) shown = utf8_encode(chars.substr(0, kShownChars - 3)) + "...";
    return "Запятая принята за десятичную точку: " + shown + ". Пишите точку.";
}

std::string angle_remark(double typed, double lowest, double highest) {
    // The bounds carry a small allowance for typing; the student is told the round ones.
    const std::string top = plain_number(std::ceil(highest));
    return "Угол " + plain_number(typed) + " вне пределов: от " +
           plain_number(std::max(std::ceil(lowest), 0.0)) + " до " + top + " град., " + top +
           " не входит.";
}

void show_remark(Run& run, const std::string& text) {
    TextScreen& t = run.text();
    const int x1 = t.window_left(), y1 = t.window_top();
    const int x2 = t.window_right(), y2 = t.window_bottom();
    const int cx = t.where_x(), cy = t.where_y();
    const std::uint8_t a = t.attr();
    std::vector<Cell> row;
    for (int c = 1; c <= TextScreen::kCols; ++c) row.push_back(t.cell(c, kRemarkRow));

    open_panel(t, PanelBox{1, kRemarkRow, TextScreen::kCols, kRemarkRow, 2}, attr::kError);
    t.write_text(text + " ");
    write_press_enter(t, "ENTER");
    run.console.read_line();

    for (int c = 1; c <= TextScreen::kCols; ++c)
        t.cell(c, kRemarkRow) = row[static_cast<std::size_t>(c - 1)];
    t.window(x1, y1, x2, y2);
    t.go_to(cx, cy);
    t.set_attr(a);
}

}  // namespace q4
