#include "group/group_choice.hpp"

#include "dialogue/answer_letters.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/key_bars.hpp"
#include "dialogue/panels.hpp"

namespace q4 {

namespace {

constexpr int kCellsPerRow = 6;
constexpr int kCellWidth = 10;

}  // namespace

void draw_group_cells(Run& run, int k) {
    TextScreen& t = run.text();
    const WorkingModel& m = run.model;
    for (int i = 1; i <= m.GroupCount; ++i) {
        const int c = (i - 1) % kCellsPerRow;
        const int row = 8 + 3 * ((i - 1) / kCellsPerRow);
        const int left = 11 + kCellWidth * c;
        t.window(left, row, left + kCellWidth - 1, row + 1);
        t.set_attr(i == k ? attr::kMarked : attr::kQuestion);
        t.clear_window();
        t.go_to(2, 1);
        t.write_text(m.GroupName.at(i));
        // A name that filled the first row has already moved the cursor to the second;
        // another line end there would scroll the name out of its cell.
        if (t.where_y() == 1 && t.where_x() != 1) t.new_line();
    }
}

int choose_group(Run& run) {
    TextScreen& t = run.text();
    clear_screen(t);
    t.window(16, 1, 80, 25);
    t.new_line();
    t.new_line();
    write_lines(t, {"Укажите обозначение Вашей  учебной  группы.  Если",
                    "нужная группа выделена красным цветом, то нажмите",
                    "клавишу \"y\", затем \"ENTER\",  в  противном  случае", "нажмите \"ENTER\""});
    two_key_bar(t, KeyHint{"Выбор группы:", "ENTER", 15},
                KeyHint{"Отметить группу:", "y ENTER", 14});
    for (int k = 1;; k = k % run.model.GroupCount + 1) {
        draw_group_cells(run, k);
        if (answer_is(run.console.read_line(), 'y')) {
            run.model.GroupIndex = k;
            return k;
        }
    }
}

}  // namespace q4
