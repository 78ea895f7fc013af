#pragma once
// Help panels: the "ENTER" bar, a red-on-light-grey panel, two empty lines, the title in
// red, the body in blue, the closing line, one line read and discarded, and the whole
// screen cleared yellow on blue again. A text longer than the panel goes in pages.

#include <string_view>
#include <vector>

#include "dialogue/panels.hpp"
#include "platform/console.hpp"

namespace q4 {

// How the last line of a help screen reads: "Для выхода из окна помощи нажмите "ENTER""
// as plain body text, the same with a full stop, or with the key name blinking.
enum class HelpClose { Plain, FullStop, BlinkingKey };

struct HelpPage {
    std::string_view title;               // empty on the pages after the first
    std::vector<std::string_view> body;   // in body colour; "" is an empty line
};

// The bar, the panel cleared, two empty lines: ready for the title.
void open_help_panel(TextScreen& t, const PanelBox& box);
// Title in red on light grey, on its own line; the body colour is current afterwards.
void write_help_title(TextScreen& t, std::string_view title);
// The closing line, one line read, the whole screen cleared.
void close_help_panel(Console& console, HelpClose close);
// "Для перехода на следующюю страницу нажмите "ENTER"." and one line read.
void next_help_page(Console& console);

// Every page in turn, each on a freshly cleared panel.
void show_help(Console& console, const PanelBox& box, const std::vector<HelpPage>& pages,
               HelpClose close);

}  // namespace q4
