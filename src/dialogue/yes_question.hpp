#pragma once
// The question a "y" answers: a panel in the question colours on a cleared screen that
// tells the student to press "y", then ENTER, for yes and only ENTER for no.

#include <initializer_list>
#include <string_view>

#include "dialogue/panels.hpp"
#include "platform/console.hpp"

namespace q4 {

// Clears the screen, opens the panel in the question colours, writes the lines (an empty
// text is an empty line) and reads one line: true when it is "y" in any of its four
// forms (dialogue/answer_letters.hpp), false for any other line.
[[nodiscard]] bool ask_yes(Console& console, const PanelBox& box,
                           std::initializer_list<std::string_view> lines);

}  // namespace q4
