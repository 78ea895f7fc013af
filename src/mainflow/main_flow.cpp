#include "mainflow/main_flow.hpp"

#include <memory>

#include "bodies/body_choice.hpp"
#include "group/group_choice.hpp"
#include "mainflow/case_pass.hpp"
#include "group/group_file.hpp"
#include "mainflow/prepare_variant.hpp"
#include "mainflow/protocol_blocks.hpp"
#include "mainflow/title_screen.hpp"
#include "mainflow/variant_loop.hpp"
#include "platform/program_exit.hpp"
#include "practice/practice_coach.hpp"
#include "practice/practice_mode.hpp"
#include "printer/printer_dialog.hpp"
#include "dialogue/panels.hpp"

namespace q4 {

void reset_screen(Console& console) {
    if (console.graphics_active()) console.graphics_close();
    clear_screen(console.text());
    console.present();
}

void choose_coach(Run& run, bool practice) {
    if (practice)
        coach_practice(run);
    else
        run.set_coach(std::make_unique<ExamCoach>());
}

void run_main_flow(Run& run) {
    const bool practice = is_practice(run);
    if (practice) run.console.set_title(kPracticeTitle);
    show_title(run.console, practice);
    ask_variant(run);

    // A practice run leaves the group file alone: no group, so never a completion code.
    if (!practice) {
        read_group_file(run);
        if (run.model.GroupFileFound) choose_group(run);
    }
    ask_printing(run);
    print_variant_header(run);
    prepare_variant(run);

    choose_bodies(run);
    print_chosen_systems(run);

    case_pass(run, OneSidedCase::E);
    ask_reduced_pass(run);
    move_one_sided_reaction(run.model);
    case_pass(run, OneSidedCase::F);

    conclusion(run);
    end_with_conclusion();
}

}  // namespace q4
