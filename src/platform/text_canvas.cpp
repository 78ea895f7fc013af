#include "platform/text_canvas.hpp"

#include "platform/font8x8.hpp"
#include "platform/raster.hpp"

namespace q4 {

void draw_text_canvas(const TextScreen& screen, bool blink_shown,
                      const std::optional<TextCursor>& cursor, std::vector<std::uint8_t>& px) {
    constexpr int kW = Raster::kWidth;
    px.resize(static_cast<std::size_t>(kW * Raster::kHeight));
    for (int row = 1; row <= TextScreen::kRows; ++row)
        for (int col = 1; col <= TextScreen::kCols; ++col) {
            const Cell& c = screen.cell(col, row);
            const auto fg = static_cast<std::uint8_t>(c.attr & 0x0F);
            const auto bg = static_cast<std::uint8_t>((c.attr >> 4) & 0x07);
            const bool hidden = (c.attr & 0x80) && !blink_shown;
            const Glyph& g = font_glyph(c.ch);
            const bool under = cursor && blink_shown && cursor->col == col && cursor->row == row;
            for (int y = 0; y < 8; ++y) {
                std::uint8_t* out =
                    &px[static_cast<std::size_t>(((row - 1) * 8 + y) * kW + (col - 1) * 8)];
                // The cursor of a PC text mode: the two bottom lines of the cell.
                const std::uint8_t dots = under && y >= 6 ? 0xFF
                                          : hidden        ? 0
                                                          : g[static_cast<std::size_t>(y)];
                for (int x = 0; x < 8; ++x) out[x] = (dots & (0x80 >> x)) ? fg : bg;
            }
        }
}

bool has_blinking(const TextScreen& screen) {
    for (int row = 1; row <= TextScreen::kRows; ++row)
        for (int col = 1; col <= TextScreen::kCols; ++col)
            if (screen.cell(col, row).attr & 0x80) return true;
    return false;
}

}  // namespace q4
