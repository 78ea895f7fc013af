// Interim patterns until the drawn font lands: every character but the space shows as a box.
#include "platform/font8x8.hpp"

namespace q4 {

namespace {
constexpr Glyph kBox{0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
constexpr Glyph kBlank{};
}  // namespace

const Glyph& font_glyph(char32_t c) { return c == U' ' ? kBlank : kBox; }
bool font_has(char32_t c) { return c == U' '; }

}  // namespace q4
