/*
 * Runs the dialogue in which body systems are marked one after the other and then confirmed.
 * choose_bodies alternates offer_systems and confirm_choice, which report back through Outcome;
 * Redo empties the list and starts over, Chosen returns. ChosenCount and ChosenSystem in the model
 * carry the marks from one stage to the next, and both screens are redrawn from them before each
 * answer.
 */
#include "bodies/body_choice.hpp"

#include "bodies/body_choice_screens.hpp"
#include "dialogue/answer_letters.hpp"
#include "dialogue/attributes.hpp"
#include "graphics/scheme_drawing.hpp"
#include "platform/program_exit.hpp"

namespace q4 {

namespace {

enum class Outcome { Chosen, Redo, Left, Failed };

void highlight_chosen(TextScreen& t, const WorkingModel& m) {
    for (int i = 1; i <= m.ChosenCount; ++i)
        highlight_system(t, m, m.ChosenSystem.at(i), attr::kEnterBar);
}

// The eight offers one after the other. Left: "n"; Failed: offer 8 marked; Redo: offer 8
// marked and the coach has the choice made again.
Outcome offer_systems(Run& run) {
    WorkingModel& m = run.model;
    TextScreen& t = run.text();
    // offer moves on only at the foot of the loop; a line that matches none of the three letters
    // passes on without marking.
    for (int offer = 1; offer <= kOfferCount;) {
        draw_choice_screen(t, m);
        highlight_chosen(t, m);
        // Drawn after the earlier marks because the last bar painted stays the window in which the
        // answer is echoed.
        highlight_system(t, m, offer, attr::kMarked);
        const std::string line = run.console.read_line();
        if (answer_is(line, 's')) {
            choice_help(run.console);
            continue;  // the same offer again
        }
        if (answer_is(line, 'n')) return Outcome::Left;
        if (answer_is(line, 'y')) {
            if (offer == kWrongOffer) {
                if (run.coach().body_choice_refused(run, true)) return Outcome::Redo;
                dismembering_error(run);
                return Outcome::Failed;
            }
            // The count goes up first because slots start at 1. Offers 1, 4 and 5 marked give
            // count 3 and slots 1, 4, 5: ascending, without duplicates.
            ++m.ChosenCount;
            m.ChosenSystem.at(m.ChosenCount) = offer;
        }
        ++offer;
    }
    return Outcome::Chosen;
}

Outcome confirm_choice(Run& run) {
    const WorkingModel& m = run.model;
    TextScreen& t = run.text();
    for (;;) {
        draw_confirm_screen(t, m);
        highlight_chosen(t, m);
        const std::string line = run.console.read_line();
        if (answer_is(line, 's')) {
            confirm_help(run.console);
        } else if (answer_is(line, 'n')) {
            return Outcome::Left;
        } else if (answer_is(line, 'r')) {
            return Outcome::Redo;
        } else if (answer_is(line, 'y')) {
            // The coach is asked before the count is tested, so a refusal restarts the choice even
            // with too few systems.
            if (run.coach().body_choice_refused(run, false)) return Outcome::Redo;
            if (m.ChosenCount >= kLeastChosen) return Outcome::Chosen;
            dismembering_error(run);
            return Outcome::Failed;
        }
    }
}

}  // namespace

void choose_bodies(Run& run) {
    WorkingModel& m = run.model;
    for (;;) {
        m.ChosenCount = 0;
        m.ChosenSystem.fill(0);
        Outcome o = offer_systems(run);
        if (o == Outcome::Chosen) {
            m.SchemeLayout = SchemeMode::Bodies;
            show_schemes(run);
            o = confirm_choice(run);
        }
        if (o == Outcome::Left) leave_run();
        if (o == Outcome::Failed) end_with_failed_check(CheckStep::Bodies);
        if (o == Outcome::Chosen) return;
    }
}

}  // namespace q4
