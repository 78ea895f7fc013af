#include "equations/coefficient_errors.hpp"

#include <string>
#include <vector>

#include "dialogue/attributes.hpp"
#include "dialogue/correction.hpp"
#include "dialogue/panels.hpp"
#include "printer/print_output.hpp"

namespace q4 {

namespace {

void clear_rows(TextScreen& t, int top, int bottom) {
    t.window(1, top, TextScreen::kCols, bottom);
    t.set_attr(attr::kScreen);
    t.clear_window();
}

// The names and cells on rows 16..21 stay in sight, so the student sees which number it was.
void number_error(Run& run, const std::vector<std::string>& lines) {
    TextScreen& t = run.text();
    clear_rows(t, 1, 15);
    clear_rows(t, 22, 25);
    open_panel(t, PanelBox{18, 8, 63, 14, 24, 9}, attr::kError);
    for (const std::string& line : lines) {
        t.write_text(line);
        t.new_line();
    }
    press_enter(run.console);
    std::vector<std::string> block = lines;
    block.emplace_back();
    print_block(run, block);
}

}  // namespace

void coefficient_error(Run& run, int c, int e) {
    number_error(run, {"Ошибка при определении коэффициента",
                       "при неизвестной " + run.model.UnknownName.at(c) + " в уравнении  " +
                           std::to_string(e) + "."});
}

void free_term_error(Run& run, int e) {
    number_error(run, {"Ошибка при  определении  свободного",
                       "члена в уравнении  " + std::to_string(e) + "."});
}

}  // namespace q4
