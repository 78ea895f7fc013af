#include "solution/results.hpp"

#include <cmath>

#include "data/codes.hpp"
#include "dialogue/answer_letters.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/correction.hpp"
#include "dialogue/panels.hpp"
#include "platform/program_exit.hpp"
#include "printer/print_output.hpp"
#include "solution/results_printout.hpp"
#include "solution/results_screens.hpp"
#include "solution/solver.hpp"

namespace q4 {

namespace {

bool all_accepted(const WorkingModel& m) {
    for (int e = 1; e <= kEquationCount; ++e)
        for (int c = 1; c <= kFreeTermColumn; ++c)
            if (!m.CoefficientOk.at(e, c)) return false;
    return true;
}

// Solution 1..9 of the student's system; a dependent system ends the run, unless the
// coach had the student mend it: then false, for the results to start again.
bool solve_students_system(Run& run) {
    WorkingModel& m = run.model;
    SquareMatrix a{};
    SolverVector rhs{};
    for (int e = 1; e <= kEquationCount; ++e) {
        for (int u = 1; u <= kUnknownColumns; ++u) a.at(e, u) = m.StudentMatrix.at(e, u);
        rhs.at(e) = m.StudentMatrix.at(e, kFreeTermColumn);
    }
    SolverVector x{};
    // A zero pivot can only come from a singular system; reporting it as dependent keeps
    // the values of an earlier case from being shown as this one's.
    if (std::fabs(determinant(kEquationCount, a)) < kDependencyThreshold ||
        !solve_system(kEquationCount, a, rhs, x)) {
        if (!run.coach().mended_dependent_system(run))
            dependent_equations_error(run, m.PrintResults);
        return false;
    }
    for (int u = 1; u <= kUnknownColumns; ++u) m.Solution.at(u) = x.at(u);
    return true;
}

void correction_and_end(Run& run, CheckStep step) {
    correction_message(run.console);
    end_with_failed_check(step);
}

}  // namespace

void show_results(Run& run) {
    WorkingModel& m = run.model;
    TextScreen& t = run.text();
    draw_entered_data(t, m);
    run.console.read_line();
    if (!all_accepted(m)) correction_and_end(run, CheckStep::Coefficients);

    while (!solve_students_system(run)) {
        // The mended system, from the entered data on.
        clear_screen(t);
        t.go_to(5, 1);
        t.write_text("Печать результатов. ");
        draw_entered_data(t, m);
        run.console.read_line();
        if (!all_accepted(m)) correction_and_end(run, CheckStep::Coefficients);
    }

    for (;;) {
        draw_equations(t, m);
        const std::string line = run.console.read_line();
        if (answer_is(line, 'y')) break;
        if (answer_is(line, 'n')) correction_and_end(run, CheckStep::Comparison);
    }

    draw_values(t, m);
    run.console.read_line();
    if (m.PrintResults) print_block(run, results_printout(m));  // a long block, built only to print
}

void dependent_equations_error(Run& run, bool print) {
    TextScreen& t = run.text();
    auto panel = [&t] {
        clear_screen(t);
        open_panel(t, PanelBox{14, 8, 64, 15, 18, 9}, attr::kError);
        write_lines(t, {"Ошибка:", "cоставленные Вами девять уравнений равнове-",
                        "сия являются зависимыми. Одно из этих урав-",
                        "нений можно получить из других восьми."});
    };
    panel();
    if (print) {
        print_block(run, {"Ошибка:", "cоставленные Вами девять уравнений равнове-",
                          "сия являются зависимыми. Одно из этих урав-",
                          "нений можно получить из других восьми.", ""});
        // The printer's own messages, when it was not ready, have taken the screen.
        panel();
    }
    press_enter(run.console);
    correction_message(run.console);
    end_with_failed_check(CheckStep::DependentEquations);
}

}  // namespace q4
