#include "dialogue/correction.hpp"

#include "dialogue/attributes.hpp"
#include "dialogue/key_bars.hpp"
#include "dialogue/panels.hpp"
#include "dialogue/warning_beep.hpp"

namespace q4 {

void press_enter(Console& console) {
    warning_beep(console);
    TextScreen& t = console.text();
    t.new_line();
    t.set_attr(attr::kError);
    write_press_enter(t, "\"ENTER\"");
    t.new_line();
    console.read_line();
}

void correction_lines(TextScreen& t) {
    write_lines(t, {"Исправьте ошибки в решении задачи,", "затем снова обратитесь  к  данной",
                    "программе."});
}

void correction_message(Console& console) {
    TextScreen& t = console.text();
    enter_bar(t);
    open_panel(t, PanelBox{19, 8, 63, 14, 25, 9}, attr::kError);
    correction_lines(t);
    press_enter(console);
}

}  // namespace q4
