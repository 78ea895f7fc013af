#include "equations/equation_limits.hpp"

#include <string>
#include <vector>

#include "dialogue/attributes.hpp"
#include "dialogue/correction.hpp"
#include "dialogue/panels.hpp"
#include "platform/program_exit.hpp"
#include "printer/print_output.hpp"

namespace q4 {

namespace {

struct SystemTriple {
    int a, b, c;
};

// A body system and the two systems that together make it up.
constexpr SystemTriple kTriples[] = {{1, 2, 5}, {1, 3, 6}, {2, 3, 7},
                                {1, 7, 4}, {2, 6, 4}, {3, 5, 4}};

// The lines are printed before the panel is drawn: a printer that is not ready shows its
// own screens, and the error must still be on the screen when ENTER is asked for.
void show_error(Run& run, const PanelBox& box, const std::vector<std::string>& lines) {
    std::vector<std::string> block = lines;
    block.emplace_back();
    print_block(run, block);
    TextScreen& t = run.text();
    clear_screen(t);
    open_panel(t, box, attr::kError);
    for (const std::string& line : lines) {
        t.write_text(line);
        t.new_line();
    }
}

}  // namespace

void more_than_three_error(Run& run, int s) {
    show_error(run, PanelBox{18, 8, 63, 14, 24, 9},
               {"Ошибка:", "для тела  " + run.model.SystemName.at(s) + "  составлено более трех",
                "уравнений равновесия"});
    press_enter(run.console);
}

void system_count_check(Run& run, const EquationCounts& n, int a, int b, int c) {
    if (n.at(a) + n.at(b) + n.at(c) <= 6) return;
    const WorkingModel& m = run.model;
    show_error(run, PanelBox{14, 8, 65, 15, 18, 9},
               {"Ошибка:",
                "для тел  " + m.SystemName.at(a) + " , " + m.SystemName.at(b) + " и",
                m.SystemName.at(c), "составлено более шести уравнений равновесия."});
    press_enter(run.console);
    correction_message(run.console);
    clear_screen(run.text());
    end_with_failed_check(CheckStep::EquationLimits);
}

bool check_equation_limits(Run& run, const EquationCounts& n) {
    bool ok = true;
    for (int s = 1; s <= kSystemCount; ++s) {
        if (n.at(s) <= 3) continue;
        more_than_three_error(run, s);
        ok = false;
        correction_message(run.console);
    }
    for (const SystemTriple& t : kTriples)
        if (n.at(t.a) > 0 && n.at(t.b) > 0 && n.at(t.c) > 0)
            system_count_check(run, n, t.a, t.b, t.c);
    return ok;
}

}  // namespace q4
