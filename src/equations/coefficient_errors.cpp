#include "equations/coefficient_errors.hpp"

#include <string>
#include <vector>

#include "dialogue/attributes.hpp"
#include "dialogue/correction.hpp"
#include "dialogue/panels.hpp"
#include "equations/number_hint_panel.hpp"
#include "printer/print_output.hpp"

namespace q4 {

namespace {

void clear_rows(TextScreen& t, int top, int bottom) {
    t.window(1, top, TextScreen::kCols, bottom);
    t.set_attr(attr::kScreen);
    t.clear_window();
}

// The names and cells on rows 16..21 stay in sight, so the student sees which number it was.
// The coach's hint, when there is one, goes below the panel, a page at a time, and after
// its printed lines.
void number_error(Run& run, const std::vector<std::string>& lines,
                  const std::vector<std::string>& hint,
                  const std::vector<std::string>& printed_only) {
    TextScreen& t = run.text();
    clear_rows(t, 1, 15);
    clear_rows(t, 22, 25);
    open_panel(t, PanelBox{18, 8, 63, 14, 24, 9}, attr::kError);
    for (const std::string& line : lines) {
        t.write_text(line);
        t.new_line();
    }
    const std::vector<std::vector<std::string>> pages = hint_pages(hint);
    if (!pages.empty()) draw_number_hint(t, pages.front(), pages.size() == 1);
    press_enter(run.console);
    // A long hint goes on in the same panel, each page until ENTER, none of it only on paper.
    for (std::size_t i = 1; i < pages.size(); ++i) {
        draw_number_hint(t, pages[i], i + 1 == pages.size());
        run.console.read_line();
    }
    std::vector<std::string> block = lines;
    for (std::string& line : printed_hint(hint)) block.push_back(std::move(line));
    block.insert(block.end(), printed_only.begin(), printed_only.end());
    block.emplace_back();
    print_block(run, block);
}

}  // namespace

void coefficient_error(Run& run, int c, int e, const std::vector<std::string>& hint,
                       const std::vector<std::string>& printed_only) {
    number_error(run,
                 {"Ошибка при определении коэффициента",
                  "при неизвестной " + run.model.UnknownName.at(c) + " в уравнении  " +
                      std::to_string(e) + "."},
                 hint, printed_only);
}

void free_term_error(Run& run, int e, const std::vector<std::string>& hint,
                     const std::vector<std::string>& printed_only) {
    number_error(run, {"Ошибка при  определении  свободного",
                       "члена в уравнении  " + std::to_string(e) + "."},
                 hint, printed_only);
}

}  // namespace q4
