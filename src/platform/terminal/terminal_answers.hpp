#pragma once
// What a terminal says about itself when asked at start-up: the kitty graphics query,
// the cell size in pixels (CSI 16 t) and, last, the primary device attributes (DA1),
// whose answer ends the exchange and whose parameter 4 announces sixel graphics.

#include <string>
#include <string_view>

namespace q4 {

struct TerminalAnswers {
    bool kitty = false;
    bool sixel = false;
    bool complete = false;  // the DA1 answer has come
    int cell_width = 0;     // pixels, 0 when not told
    int cell_height = 0;
    std::string typed;      // bytes that were no answer: keys typed meanwhile
};

// The questions, in the order the answers are expected.
std::string terminal_questions(bool ask_kitty);
TerminalAnswers parse_terminal_answers(std::string_view bytes);

}  // namespace q4
