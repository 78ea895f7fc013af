#include "mainflow/main_flow.hpp"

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
    // Interim: the title only, until the dialogue steps land.
    TextScreen& t = run.text();
    t.set_attr(0x5E);
    t.clear_window();
    t.go_to(30, 12);
    t.write_text("Q - 4");
    run.console.read_line();
}

}  // namespace q4
