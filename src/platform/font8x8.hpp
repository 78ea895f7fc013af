#pragma once
// The program's own 8x8 character patterns: ASCII, the Cyrillic letters and every other
// character the dialogue texts use. Row 0 is the top row; bit 7 is the leftmost dot.

#include <array>
#include <cstdint>
#include <vector>

namespace q4 {

using Glyph = std::array<std::uint8_t, 8>;

// The pattern of c; a character the font lacks gets a visible replacement box, never a
// blank, so that a missing glyph shows at once on a screen or in a frame.
const Glyph& font_glyph(char32_t c);
bool font_has(char32_t c);
// Every character the font draws (the blank too), in code order.
std::vector<char32_t> font_characters();

}  // namespace q4
