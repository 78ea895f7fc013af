#include "equations/equation_step.hpp"

#include <optional>
#include <string>

#include "data/codes.hpp"
#include "dialogue/answer_letters.hpp"
#include "equations/axis_dialog.hpp"
#include "equations/coefficient_errors.hpp"
#include "printer/protocol_lines.hpp"
#include "equations/coefficient_help.hpp"
#include "equations/coefficient_screen.hpp"
#include "equations/equation_dialogs.hpp"
#include "equations/equation_limits.hpp"
#include "equations/expected_coefficients.hpp"
#include "equations/moment_point.hpp"
#include "data/typed_number.hpp"
#include "platform/program_exit.hpp"

namespace q4 {

namespace {

// How the numbers of one equation ended ("n" ends the run where it is typed).
enum class Entry { Finished, Redo };

void choose_system(Run& run, int e) {
    WorkingModel& m = run.model;
    TextScreen& t = run.text();
    for (;;) {
        m.CoefficientOk.row(e).fill(true);
        system_choice_screen(t, m, e);
        int p = 1;
        for (;;) {
            system_list(t, m, p);
            const std::string line = run.console.read_line();
            if (answer_is(line, 'n')) leave_run();
            if (answer_is(line, 's')) {
                equation_help(run.console, e);
                break;  // the screen again, the highlight back on the first entry
            }
            if (answer_is(line, 'y')) {
                m.EquationSystem.at(e) = m.ChosenSystem.at(p);
                return;
            }
            p = p < m.ChosenCount ? p + 1 : 1;
        }
    }
}

void choose_type(Run& run, int e) {
    TextScreen& t = run.text();
    type_choice_screen(t, e);
    int k = kProjectionX;
    for (;;) {
        for (int type = kProjectionX; type <= kMoments; ++type) type_option(t, e, type, false);
        type_option(t, e, k, true);
        if (answer_is(run.console.read_line(), 'y')) break;
        k = k % kMoments + 1;
    }
    run.model.EquationTypes.at(e) = k;
}

void axes_or_moment_point(Run& run, int e, int s) {
    switch (run.model.EquationTypes.at(e)) {
    case kMoments:
        moment_point_dialog(run, e, s);
        break;
    case kProjectionY:
        axis_dialog(run, e, s, kAxisOy);
        break;
    default:
        axis_dialog(run, e, s, kAxisOx);
        break;
    }
}

// One number of equation e: column 1..9 or the free term. A line that is not a number is
// asked again without a word; a wrong number is reported once and kept, unless the coach
// asks it again until it is right.
std::optional<Entry> enter_number(Run& run, int e, int c) {
    WorkingModel& m = run.model;
    const bool free_term = c == kFreeTermColumn;
    for (;;) {
        coefficient_screen(run.text(), m, e, c,
                           free_term ? EntryMode::FreeTerm : EntryMode::Coefficient);
        const std::string line = run.console.read_line();
        if (answer_is(line, 'n')) leave_run();
        if (answer_is(line, 's')) {
            coefficient_help(run.console);
            continue;
        }
        if (answer_is(line, 'r')) return Entry::Redo;
        const std::optional<double> typed = number_of(run, line);
        if (!typed) continue;
        m.StudentMatrix.at(e, c) = *typed;
        const bool ok = number_accepted(*typed, expected_of_case(m).at(e, c));
        Coach& coach = run.coach();
        coach.number_typed(c, *typed);
        if (!ok) {
            const std::vector<std::string> hint = coach.wrong_number(m, e, c, *typed);
            // A coach that names slips has the protocol keep the numbers and the slip, as
            // the data of the class's slips.
            std::vector<std::string> printed_only;
            if (const std::optional<std::string> slip = coach.last_slip_kind())
                printed_only.push_back(slip_line(*typed, expected_of_case(m).at(e, c), *slip));
            if (free_term)
                free_term_error(run, e, hint, printed_only);
            else
                coefficient_error(run, c, e, hint, printed_only);
        }
        m.CoefficientOk.at(e, c) = ok;
        if (ok || !coach.asks_wrong_number_again()) return std::nullopt;
    }
}

Entry confirm(Run& run, int e) {
    WorkingModel& m = run.model;
    for (;;) {
        summary_screen(run.text(), m, e);
        const std::string line = run.console.read_line();
        if (answer_is(line, 'n')) leave_run();
        if (answer_is(line, 's')) summary_help(run.console);
        if (answer_is(line, 'r')) return Entry::Redo;
        if (answer_is(line, 'y')) return Entry::Finished;
    }
}

// The numbers and the confirmation; with FullRecheck false only column 9 is asked and
// the free term keeps its value.
Entry enter_numbers(Run& run, int e) {
    const bool full = run.model.FullRecheck;
    run.coach().equation_started();
    for (int c = full ? 1 : kOneSidedColumn; c <= kUnknownColumns; ++c)
        if (const auto end = enter_number(run, e, c)) return *end;
    if (full)
        if (const auto end = enter_number(run, e, kFreeTermColumn)) return *end;
    return confirm(run, e);
}

// In the reduced pass the system and the type of the first case are kept, unless the
// student redoes the equation.
void enter_equation(Run& run, int e, EquationCounts& counts) {
    WorkingModel& m = run.model;
    bool choose = m.FullRecheck;
    for (;;) {
        if (choose) {
            choose_system(run, e);
            choose_type(run, e);
        }
        const int s = m.EquationSystem.at(e);
        axes_or_moment_point(run, e, s);
        ++counts.at(s);
        if (enter_numbers(run, e) == Entry::Finished) return;
        --counts.at(s);  // redone, and counted for the system it ends in
        choose = true;
    }
}

// After the ninth equation: more than three for a system ends the run once every limit
// has been reported; more than six ends it inside the check.
void check_limits_or_end(Run& run, const EquationCounts& counts) {
    if (!check_equation_limits(run, counts)) end_with_failed_check(CheckStep::EquationLimits);
}

}  // namespace

void replace_equation(Run& run, int e) {
    WorkingModel& m = run.model;
    EquationCounts counts{};
    for (int other = 1; other <= kEquationCount; ++other)
        if (other != e) ++counts.at(m.EquationSystem.at(other));
    // The new equation is a whole one, also in the pass that asks only column 9.
    const bool full = m.FullRecheck;
    m.FullRecheck = true;
    enter_equation(run, e, counts);
    m.FullRecheck = full;
    check_limits_or_end(run, counts);
}

void equation_step(Run& run) {
    equation_count_dialog(run);
    EquationCounts counts{};
    for (int e = 1; e <= kEquationCount; ++e) enter_equation(run, e, counts);
    check_limits_or_end(run, counts);
}

}  // namespace q4
