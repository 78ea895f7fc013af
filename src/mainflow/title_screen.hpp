#pragma once
// The first screen of every run: the task code in large letters, what the program is,
// who made it, and an invitation to press ENTER.

#include <string_view>

#include "platform/console.hpp"

namespace q4 {

// Draws the title screen and returns after the student pressed ENTER.
void show_title(Console& console);
// The same; a practice run says so on row 24, under the invitation: "Тренировка" from
// column 31, white on magenta, and a few words on what that means; the answer is then
// typed on row 25.
void show_title(Console& console, bool practice);

// Text in letters 8 columns wide and 8 rows high, window-relative: x is the left column
// of the first letter, y the row above the bottom row of the letters. The back layer is
// drawn one column left and one row up over the front one, so the front shows as a
// shadow. Letters that would not fit the window's width are dropped from the end.
void big_text(TextScreen& t, int x, int y, char32_t front, char32_t back, std::string_view text);

// One letter from the 8x8 font, one cell per set dot, filled with fill in the current
// attribute; x is the left column and y the bottom row (window-relative). Cells of clear
// dots, and dots outside the window, are left as they are.
void big_char(TextScreen& t, int x, int y, char32_t c, char32_t fill);

}  // namespace q4
