#pragma once
// Readable text in the page's high-contrast colours: the contrast ratio of two colours as
// the web's accessibility guidelines measure it, and a text screen whose every character
// stands out from its ground by at least 4.5:1 in a given palette (a pair below that
// keeps its ground and gets black or white letters, whichever stands out more).

#include <array>

#include "platform/palette.hpp"
#include "platform/text_screen.hpp"

namespace q4 {

inline constexpr double kReadableContrast = 4.5;

// 1.0 (the same light) .. 21.0 (black and white), in either order.
double contrast_ratio(const Rgb& a, const Rgb& b);

// The screen with the foreground of every non-blank cell whose pair falls below
// kReadableContrast in `colours` replaced; the blinking bit and the grounds are kept.
TextScreen readable_screen(const TextScreen& screen, const std::array<Rgb, 16>& colours);

}  // namespace q4
