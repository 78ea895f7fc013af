#pragma once
// The 640x200 picture painted into a window of any size, with the raster's pixel aspect
// (10000/4500 times as tall as wide), centred on black; and only the part of the window
// whose pixels changed, so that a blinking word costs a few rows.

#include <array>
#include <cstdint>
#include <vector>

namespace q4 {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// Where the picture goes in a window of window_w x window_h pixels.
PixelRect picture_place(int window_w, int window_h);

struct PixelSize {
    int w = 0, h = 0;
    bool operator==(const PixelSize&) const = default;
};

// The size the window opens at on a display whose usable area (without its panels) is
// usable_w x usable_h pixels, 0 x 0 when unknown: the picture (640x444 at 1x) as large
// as fits in about 85 % of that area, a whole multiple where one is within a few per cent
// of it; never smaller than 1x where 1x fits on the display at all.
PixelSize first_window_size(int usable_w, int usable_h);

// The smallest rectangle of source pixels holding every pixel in which a and b differ;
// false when they are equal.
bool changed_region(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                    PixelRect& region);

// The window pixels that show the source rectangle `region` of a picture at `place`.
PixelRect window_part(const PixelRect& place, const PixelRect& region);

// How the picture's pixels become window pixels. Nearest: each takes the picture pixel
// under its top-left corner, so that at a size between whole multiples some pixels are
// repeated once more than others (and some strokes of a letter come out twice as thick).
// Even: each window pixel takes the colours of the picture pixels under it in their
// shares, so that every dot comes out the same size; the same as Nearest at a whole
// multiple of the width, in a picture shown smaller than it is, and in a pixel format of
// fewer than 8 bits a channel.
enum class Scaling { Nearest, Even };

// Paints the window pixels of `part` (inside place) from the source picture; colours are
// the 16 colours in the window's pixel format, written with bytes_per_pixel bytes each.
void paint_part(const std::vector<std::uint8_t>& picture,
                const std::array<std::uint32_t, 16>& colours, const PixelRect& place,
                const PixelRect& part, std::uint8_t* pixels, int pitch, int bytes_per_pixel,
                Scaling scaling = Scaling::Nearest);

}  // namespace q4
