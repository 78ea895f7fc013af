#include "mainflow/case_pass.hpp"

#include "data/codes.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/answer_letters.hpp"
#include "dialogue/correction.hpp"
#include "dialogue/panels.hpp"
#include "equations/equation_step.hpp"
#include "equations/unit_actions.hpp"
#include "group/completion_code.hpp"
#include "mainflow/protocol_blocks.hpp"
#include "platform/program_exit.hpp"
#include "practice/conclusion_question.hpp"
#include "practice/practice_coach.hpp"
#include "practice/practice_summary.hpp"
#include "reactions/dismembering.hpp"
#include "reactions/reactions_entry.hpp"
#include "solution/results.hpp"

namespace q4 {

void case_pass(Run& run, OneSidedCase c) {
    WorkingModel& m = run.model;
    m.CaseLetter = c;

    const bool diagrams = enter_reactions(run);
    const bool joints = check_dismembering(run);
    if (!(diagrams && joints) && !run.coach().mended_diagrams(run)) {
        correction_message(run.console);
        end_with_failed_check(CheckStep::Diagrams);
    }
    print_diagrams(run);

    prepare_unit_actions(m);
    equation_step(run);
    print_declared_equations(run);

    TextScreen& t = run.text();
    clear_screen(t);
    t.go_to(5, 1);
    t.write_text("Печать результатов. ");
    show_results(run);

    (c == OneSidedCase::E ? m.ReactionE : m.ReactionF) = m.Solution.at(kOneSidedColumn);
}

void ask_reduced_pass(Run& run) {
    TextScreen& t = run.text();
    clear_screen(t);
    open_panel(t, PanelBox{13, 7, 67, 17, 17}, attr::kQuestion);
    t.new_line();
    auto marked = [&t](char32_t letter) {
        t.set_attr(attr::kMarked);
        t.write_char(letter);
        t.set_attr(attr::kQuestion);
    };
    write_lines(t, {"Рассмотрим случай, когда  возникает  реакция  в"});
    t.write_text("односторонней связи  ");
    marked(U'F');
    write_lines(t, {".  Если  матрица  коэффи-",
                    "циентов системы уравнений равновесия для  этого",
                    "случая отличается от матрицы коэффициентов  для",
                    "случая возникновения  реакции  в  односторонней"});
    t.write_text("связи ");
    marked(U'E');
    write_lines(t, {" только  одним  столбцом,  соответствую-",
                    "щим реакции RF, то нажмите  \"y\", затем  \"ENTER\".",
                    "В противном случае нажмите \"ENTER\"."});
    if (answer_is(run.console.read_line(), 'y')) run.model.FullRecheck = false;
}

void move_one_sided_reaction(WorkingModel& m) {
    m.CaseLetter = OneSidedCase::F;
    for (int q = 1; q <= m.ChosenCount; ++q) {
        const int s = m.ChosenSystem.at(q);
        for (int p = 1; p <= m.PointCount.at(s); ++p) {
            int& first = m.PointUnknowns.at(s, p).at(2);
            if (first == kOneSidedColumn)
                first = kIdleOneSided;
            else if (first == kIdleOneSided)
                first = kOneSidedColumn;
        }
    }
    for (std::string& name : m.UnknownName)
        if (name == "RE") name = "RF";
}

void conclusion(Run& run) {
    TextScreen& t = run.text();
    const WorkingModel& m = run.model;
    clear_screen(t);
    open_panel(t, PanelBox{16, 10, 63, 16, 20}, attr::kQuestion);
    t.new_line();
    write_lines(t, {"По знакам реакций RE и RF сделайте вывод",
                    "о том, в какой из  односторонних  связей", "E или F возникает реакция."});
    t.write_text("RE=  ");
    t.write_real(m.ReactionE, 9, 2);
    t.write_text(",  RF=  ");
    t.write_real(m.ReactionF, 9, 2);
    t.new_line();
    if (PracticeCoach* practice = practice_coach(run)) {
        // The student draws the conclusion here instead of only being told to.
        ask_conclusion(run, practice->record());
        show_practice_summary(run, practice->record());  // and never a completion code
        return;
    }
    write_press_enter(t, "Enter");
    run.console.read_line();
    if (m.GroupFileFound) show_completion_code(run, m.PrintResults, m.GroupIndex, m.Variant);
}

}  // namespace q4
