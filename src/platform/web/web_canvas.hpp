#pragma once
// The page's canvas painted exactly as the window paints itself: the 640x200 picture
// scaled by nearest neighbour with the raster's pixel aspect into the canvas's own device
// pixels (so the browser never smooths it), centred on black, and only the part whose
// pixels changed. The colours are the PC palette or, at the student's choice, a palette
// of stronger contrast.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/palette.hpp"

namespace q4 {

// What the canvas shows: the text screen or a graphics page.
enum class PictureKind { Text, Graphics };

// The PC palette, or the high-contrast one described below. On a graphics page light grey
// is only the ground of the white key hint "Помощь: s Enter", and is darkened there so
// that white stands out from it (the text screens choose their letters instead,
// text_contrast.hpp).
const std::array<Rgb, 16>& screen_colours(bool high_contrast, PictureKind kind);

// The 16 colours of the high-contrast choice: dark colours darker and light ones lighter,
// so that every text stands out from its background (yellow on blue about 17:1, white on
// cyan about 10:1 instead of 3:1), with the hues kept apart.
std::array<std::uint32_t, 16> rgba_colours(bool high_contrast, PictureKind kind);

class WebCanvas {
public:
    // frame: 640 * 200 colour indices. Paints what differs from the last frame painted,
    // or all when the canvas changed size or colours since.
    void paint(const std::vector<std::uint8_t>& frame, PictureKind kind);

private:
    std::vector<std::uint8_t> rgba_;  // the canvas as painted, 4 bytes a pixel
    std::vector<std::uint8_t> shown_;
    int width_ = 0, height_ = 0;
    int generation_ = -1;
    PictureKind kind_ = PictureKind::Text;
    std::array<std::uint32_t, 16> colours_{};
};

}  // namespace q4
