#include "dialogue/yes_question.hpp"

#include "dialogue/answer_letters.hpp"
#include "dialogue/attributes.hpp"

namespace q4 {

bool ask_yes(Console& console, const PanelBox& box,
             std::initializer_list<std::string_view> lines) {
    TextScreen& t = console.text();
    clear_screen(t);
    open_panel(t, box, attr::kQuestion);
    write_lines(t, lines);
    return answer_is(console.read_line(), 'y');
}

}  // namespace q4
