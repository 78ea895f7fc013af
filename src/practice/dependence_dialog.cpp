#include "practice/dependence_dialog.hpp"

#include <string>

#include "data/codes.hpp"
#include "dialogue/answer_letters.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/correction.hpp"
#include "dialogue/key_bars.hpp"
#include "dialogue/panels.hpp"
#include "equations/equation_step.hpp"
#include "platform/utf8.hpp"
#include "practice/dependence_reason.hpp"
#include "dialogue/word_wrap.hpp"
#include "printer/print_output.hpp"
#include "solution/equation_line.hpp"

namespace q4 {

namespace {

constexpr std::size_t kPanelWidth = 64;

std::vector<std::string> panel_lines(const WorkingModel& m, const std::optional<Combination>& c) {
    std::vector<std::string> lines = {"Ошибка:", "cоставленные Вами девять уравнений равнове-",
                                      "сия являются зависимыми. Одно из этих урав-",
                                      "нений можно получить из других восьми."};
    if (!c) return lines;
    lines.emplace_back("");
    const std::string which =
        c->terms.empty() ? "Все коэффициенты уравнения " + std::to_string(c->left) + " равны нулю."
                         : "Это " + combination_text(*c) + ".";
    for (std::string& l : wrap_words(which, kPanelWidth))
        lines.push_back(std::move(l));
    for (const std::string& reason : dependence_reason(m, *c))
        for (std::string& l : wrap_words(reason, kPanelWidth)) lines.push_back(std::move(l));
    return lines;
}

void show_panel(TextScreen& t, const std::vector<std::string>& lines) {
    clear_screen(t);
    const int bottom = 5 + static_cast<int>(lines.size()) + 2;
    open_panel(t, PanelBox{6, 4, 75, bottom, 10, 5}, attr::kError);
    for (const std::string& line : lines) {
        t.write_text(line);
        t.new_line();
    }
}

std::string cut(const std::string& s, std::size_t width) {
    std::u32string chars = utf8_decode(s);
    if (chars.size() > width) chars.resize(width);
    return utf8_encode(chars);
}

}  // namespace

int choose_equation_to_replace(Run& run, const std::vector<int>& equations) {
    TextScreen& t = run.text();
    const WorkingModel& m = run.model;
    clear_screen(t);
    t.window(10, 1, TextScreen::kCols, TextScreen::kRows);
    write_lines(t, {"", "Замените одно из этих уравнений другим уравнением равновесия.",
                    "Если уравнение, которое Вы замените, выделено красным цветом,",
                    "то нажмите клавишу \"y\", затем \"ENTER\", в противном случае",
                    "нажмите \"ENTER\"."});
    whole_screen(t);
    two_key_bar(t, KeyHint{"Выбор уравнения:", "ENTER", 13},
                KeyHint{"Отметить уравнение:", "y ENTER", 12});
    std::size_t k = 0;
    for (;;) {
        for (std::size_t i = 0; i < equations.size(); ++i) {
            const int e = equations[i];
            const int row = 8 + static_cast<int>(i);
            t.window(3, row, 78, row);
            t.set_attr(i == k ? attr::kMarked : attr::kQuestion);
            t.clear_window();
            t.go_to(2, 1);
            t.write_text(cut("Уравнение " + std::to_string(e) + ":" +
                                 equation_line(m.StudentMatrix.row(e), m.UnknownName),
                             74));
        }
        whole_screen(t);
        t.go_to(10, 9 + static_cast<int>(equations.size()));
        if (answer_is(run.console.read_line(), 'y')) return equations[k];
        k = (k + 1) % equations.size();
    }
}

void mend_dependent_system(Run& run, PracticeRecord& record) {
    WorkingModel& m = run.model;
    const std::optional<Combination> c = dependent_combination(m.StudentMatrix);
    const std::vector<std::string> lines = panel_lines(m, c);
    TextScreen& t = run.text();
    show_panel(t, lines);
    std::vector<std::string> printed = lines;
    printed.emplace_back();
    if (m.PrintResults) {
        print_block(run, printed);
        show_panel(t, lines);  // the printer's own messages may have taken the screen
    }
    press_enter(run.console);
    record.slips.push_back(
        {"зависимые уравнения", std::string("случай ") + case_letter(m.CaseLetter) + ", " +
                                    (c ? combination_text(*c) : std::string("уравнения 1..9"))});

    std::vector<int> equations;
    if (c) equations = c->equations();
    if (equations.empty())
        for (int e = 1; e <= kEquationCount; ++e) equations.push_back(e);
    const int e = choose_equation_to_replace(run, equations);
    replace_equation(run, e);
}

}  // namespace q4
