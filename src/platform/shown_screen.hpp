#pragma once
// What a front end that paints its own picture (the window, the web page) shows now: the
// text screen with its typing cursor, or the visible graphics page. Kept so that the
// picture can be painted again when the blinking changes or the canvas is resized.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/raster.hpp"
#include "platform/text_canvas.hpp"
#include "platform/text_screen.hpp"

namespace q4 {

struct ShownScreen {
    // A blank text screen in grey on black, and a graphics page of colour 0.
    ShownScreen();

    // The screen as the console presents it; the cursor is shown while a line is typed.
    void take_text(const TextScreen& screen, bool input_cursor);
    // The visible page, colour 0 replaced by the background colour.
    void take_raster(const Raster& raster);
    // Only a text screen with the cursor or a blinking character changes by itself.
    bool anything_blinks() const;

    bool showing_text = true;
    TextScreen text;
    std::optional<TextCursor> cursor;
    std::vector<std::uint8_t> page;  // 640x200 colour indices
};

}  // namespace q4
