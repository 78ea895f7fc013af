#pragma once
// The key hints on rows 23..25: each field is cleared in its colour and carries its label
// on the first row and its keys on the second, at a column counted inside the field.
// Every bar leaves the whole screen as the window, yellow on blue.

#include <string_view>

#include "platform/text_screen.hpp"

namespace q4 {

struct KeyHint {
    std::string_view label;  // e.g. "Ввод варианта:"
    std::string_view keys;   // e.g. "номер ENTER"
    int column;              // where both stand inside the field
};

// The whole screen cleared yellow on blue and the one-key bar: rows 23..25 white on
// magenta with "ENTER" at column 38 of the middle row.
void enter_bar(TextScreen& t);
// Left field 1..40 white on cyan, right field 41..80 white on magenta.
void two_key_bar(TextScreen& t, const KeyHint& left, const KeyHint& right);
// "Помощь:" / "s ENTER", the action of the screen, "Выход:" / "n ENTER".
void three_key_bar(TextScreen& t, const KeyHint& action);
// "Помощь:" / "s ENTER", two actions, "Выход:" / "n ENTER".
void four_key_bar(TextScreen& t, const KeyHint& first, const KeyHint& second);

}  // namespace q4
