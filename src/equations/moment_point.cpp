#include "equations/moment_point.hpp"

#include <optional>
#include <string>

#include "dialogue/answer_letters.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/key_bars.hpp"
#include "dialogue/panels.hpp"
#include "equations/expected_coefficients.hpp"
#include "data/typed_number.hpp"

namespace q4 {

namespace {

void cell(TextScreen& t, const PanelBox& box, bool highlighted, std::string_view text,
          int column) {
    t.window(box.x1, box.y1, box.x2, box.y2);
    t.set_attr(highlighted ? attr::kMarked : attr::kQuestion);
    t.clear_window();
    t.go_to(column, 1);
    t.write_text(text);
}

void choice_screen(TextScreen& t) {
    clear_screen(t);
    t.window(15, 1, TextScreen::kCols, TextScreen::kRows);
    write_lines(t, {"", "Укажите точку, относительно которой Вы определяли",
                    "моменты сил при  составлении  данного  уравнения.",
                    "Если нужная точка  выделена  красным  цветом,  то",
                    "нажмите клавишу \"y\", затем  \"ENTER\",  в противном",
                    "случае нажмите \"ENTER\""});
    whole_screen(t);
    two_key_bar(t, KeyHint{"Выбор точки:", "ENTER", 15}, KeyHint{"Отметить точку:", "y ENTER", 14});
}

void marked(TextScreen& t, std::string_view text) {
    t.set_attr(attr::kMarked);
    t.write_text(text);
    t.set_attr(attr::kQuestion);
}

// Both coordinates, asked again from x on until both are numbers.
Pair other_point(Run& run) {
    TextScreen& t = run.text();
    for (;;) {
        clear_screen(t);
        open_panel(t, PanelBox{16, 9, 63, 16, 20, 10}, attr::kQuestion);
        write_lines(t, {"Введите координаты  (x,y)  данной  точки",
                        "в  системе  координат,  начало   которой"});
        t.write_text("расположено в ");
        marked(t, "точке A");
        t.write_text(", ось Ax направлена");
        t.new_line();
        marked(t, "вправо");
        t.write_text(" а ось Ay - ");
        marked(t, "вверх");
        t.write_text(".");
        t.new_line();
        t.write_text("x = ");
        const std::optional<double> x = read_number(run);
        if (!x) continue;
        t.write_text("y = ");
        const std::optional<double> y = read_number(run);
        if (!y) continue;
        Pair p;
        p.at(1) = *x;
        p.at(2) = *y;
        return p;
    }
}

Pair ask_moment_point(Run& run, int s) {
    TextScreen& t = run.text();
    const WorkingModel& m = run.model;
    choice_screen(t);
    const int n = m.PointCount.at(s);
    int k = 1;
    for (;;) {
        moment_point_cells(t, m, s, k);
        if (answer_is(run.console.read_line(), 'y')) break;
        k = k % (n + 1) + 1;
    }
    return k <= n ? m.PointXY.at(s, k) : other_point(run);
}

}  // namespace

void moment_point_cells(TextScreen& t, const WorkingModel& m, int s, int k) {
    const int n = m.PointCount.at(s);
    for (int i = 1; i <= n; ++i)
        cell(t, PanelBox{7 * i + 8, 9, 7 * i + 14, 10, 0}, i == k,
             std::string(1, m.PointLetter.at(s, i)), 4);
    // The row of cells has room for "Другая точка" after at most seven points.
    const bool beside = 7 * n + 30 <= TextScreen::kCols;
    const PanelBox other = beside ? PanelBox{7 * n + 15, 9, 7 * n + 30, 10, 0}
                                  : PanelBox{15, 12, 30, 13, 0};
    cell(t, other, k == n + 1, "Другая точка", 3);
}

void moment_point_dialog(Run& run, int e, int s) {
    WorkingModel& m = run.model;
    if (m.FullRecheck) m.MomentPointXY.at(e) = ask_moment_point(run, s);
    const Pair& p = m.MomentPointXY.at(e);
    moment_expectations(m, e, s, p.at(1), p.at(2));
}

}  // namespace q4
