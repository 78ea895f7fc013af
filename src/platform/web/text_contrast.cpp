#include "platform/web/text_contrast.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace q4 {

namespace {

double channel(std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Rgb& c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

constexpr std::uint8_t kForeground = 0x0F;

}  // namespace

double contrast_ratio(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextScreen readable_screen(const TextScreen& screen, const std::array<Rgb, 16>& colours) {
    // The pairs are few; each is judged once.
    std::array<std::int16_t, 256> fixed{};
    fixed.fill(-1);
    TextScreen out = screen;
    for (int row = 1; row <= TextScreen::kRows; ++row) {
        for (int col = 1; col <= TextScreen::kCols; ++col) {
            Cell& c = out.cell(col, row);
            if (c.ch == U' ') continue;
            std::int16_t& a = fixed[c.attr];
            if (a < 0) {
                const Rgb& ground = colours[static_cast<std::size_t>((c.attr >> 4) & 0x07)];
                const Rgb& letters = colours[c.attr & kForeground];
                a = c.attr;
                if (contrast_ratio(letters, ground) < kReadableContrast) {
                    const int black = 0, white = 15;
                    const int best = contrast_ratio(colours[black], ground) >=
                                             contrast_ratio(colours[white], ground)
                                         ? black
                                         : white;
                    a = static_cast<std::int16_t>((c.attr & ~kForeground) | best);
                }
            }
            c.attr = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

}  // namespace q4
