#include "mainflow/main_flow.hpp"

#include "group/group_choice.hpp"
#include "group/group_file.hpp"
#include "mainflow/prepare_variant.hpp"
#include "mainflow/title_screen.hpp"
#include "mainflow/variant_loop.hpp"
#include "platform/program_exit.hpp"
#include "printer/printer_dialog.hpp"

namespace q4 {

void reset_screen(Console& console) {
    if (console.graphics_active()) console.graphics_close();
    TextScreen& t = console.text();
    t.window(1, 1, 80, 25);
    t.set_attr(0x1E);
    t.clear_window();
    console.present();
}

void run_main_flow(Run& run) {
    show_title(run.console);
    ask_variant(run);

    read_group_file(run);
    if (run.model.GroupFileFound) choose_group(run);
    ask_printing(run);
    print_variant_header(run);
    prepare_variant(run);

    // The checking steps follow the preparation as they join the program.
    throw ProgramExit{0, {}};
}

}  // namespace q4
