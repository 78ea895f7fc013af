#pragma once
// 4-bit paletted PNG through libpng, from plain colour indices: the one encoder behind
// the frame files, the kitty terminal's pictures and the module q4-png.so. Nothing here
// throws; a failure comes back as a result.

#include <array>
#include <cstdint>
#include <string>

#include "platform/palette.hpp"

namespace q4 {

using PngPalette = std::array<Rgb, 16>;

// Appends to out the PNG of width x height (both > 0) colour indices, row by row from
// the top, each taken modulo 16 and shown in palette. False, out left as it was, when
// libpng fails (out of memory).
bool encode_png(const std::uint8_t* pixels, int width, int height, const PngPalette& palette,
                std::string& out);

// Encodes the picture as above and writes it to the file `path` in one piece. Returns an
// empty string, or "cannot write PATH: REASON".
std::string write_png_file(const std::uint8_t* pixels, int width, int height,
                           const PngPalette& palette, const char* path);

// The PC palette with colour 0 shown as `background` (0..15), as the frame files have it.
PngPalette page_palette(int background);

}  // namespace q4
