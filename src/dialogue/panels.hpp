#pragma once
// Screens and panels: every screen starts from the whole screen cleared yellow on blue,
// and a panel is a rectangle cleared in its colour with a narrower window inside it that
// gives the text its left margin.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/text_screen.hpp"

namespace q4 {

struct PanelBox {
    int x1, y1, x2, y2;   // the rectangle cleared in the panel colour
    int text_x;           // left edge of the text window inside it
    int text_y = 0;       // its top row; 0 means the panel's top row
    int text_bottom = 0;  // its bottom row; 0 means the panel's bottom row
};

// Whole screen as the window, yellow on blue, cleared.
void clear_screen(TextScreen& t);
// Whole screen as the window, yellow on blue, nothing cleared.
void whole_screen(TextScreen& t);

// Clears the panel in attr and leaves its text window open with attr current.
void open_panel(TextScreen& t, const PanelBox& box, std::uint8_t attr);

// Each text on its own line of the current window; an empty text is an empty line.
void write_lines(TextScreen& t, std::initializer_list<std::string_view> lines);

// A key name inside running text: written blinking in the current colours, which are
// restored right after it.
void write_key_name(TextScreen& t, std::string_view name);

// The usual end of a panel's instruction: text, the key name blinking, then a full stop.
void write_with_key(TextScreen& t, std::string_view text, std::string_view key,
                    std::string_view after = ".");

// The invitation to go on: "Нажмите ", the key name (the screen's own spelling: "Enter"
// or "\"ENTER\"") blinking in the current colours, a full stop.
void write_press_enter(TextScreen& t, std::string_view key);
// The same with the key name in key_attr; the current colours are restored after it.
void write_press_enter(TextScreen& t, std::string_view key, std::uint8_t key_attr);

}  // namespace q4
