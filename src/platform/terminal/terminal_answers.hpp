#pragma once
// What a terminal says about itself when asked at start-up: the kitty graphics query,
// the cell size in pixels (CSI 16 t) and, last, the primary device attributes (DA1),
// whose answer ends the exchange and whose parameter 4 announces sixel graphics.

#include <string>
#include <string_view>

#include "platform/terminal/terminal_session.hpp"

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

// The largest character cell believed, in pixels either way: 25 rows of it are taller
// than any screen. A larger size, told or worked out, is taken as not known.
inline constexpr int kMaxCellPixels = 256;

struct CellPixels {
    int width = 0, height = 0;
};
// The cell size pictures are fitted to, each side within 1..kMaxCellPixels: the one the
// terminal told, else the window's size in pixels shared among its cells, else 8 x 16.
CellPixels cell_pixels(const TerminalAnswers& answers, const TerminalSize& size);

}  // namespace q4
