#pragma once
// The text screen drawn with the 8x8 font as a text mode shows it: every cell 8x8 pixels
// of a 640x200 picture of colour indices, blinking characters shown or hidden by the
// phase of the blinking, and the typing cursor as an underline.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text_screen.hpp"

namespace q4 {

struct TextCursor {
    int col = 1;  // 1-based screen position
    int row = 1;
};

// px is resized to 640 * 200.
void draw_text_canvas(const TextScreen& screen, bool blink_shown,
                      const std::optional<TextCursor>& cursor, std::vector<std::uint8_t>& px);

// Whether any cell has the blinking bit: only then does the picture change by itself.
bool has_blinking(const TextScreen& screen);

}  // namespace q4
