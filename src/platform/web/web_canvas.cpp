#include "platform/web/web_canvas.hpp"

#include <algorithm>

#include "platform/palette.hpp"
#include "platform/raster.hpp"
#include "platform/web/web_bridge.hpp"
#include "platform/render/picture_scaler.hpp"

namespace q4 {

namespace {

constexpr std::array<Rgb, 16> kHighContrast{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x50}, {0x00, 0x50, 0x00}, {0x00, 0x48, 0x48},
    {0x70, 0x00, 0x00}, {0x60, 0x00, 0x60}, {0x50, 0x30, 0x00}, {0xe8, 0xe8, 0xe8},
    {0x80, 0x80, 0x80}, {0x90, 0x90, 0xff}, {0x60, 0xff, 0x60}, {0x60, 0xff, 0xff},
    {0xff, 0x80, 0x80}, {0xff, 0x90, 0xff}, {0xff, 0xff, 0x00}, {0xff, 0xff, 0xff},
}};

constexpr std::array<Rgb, 16> kHighContrastGraphics = [] {
    std::array<Rgb, 16> c = kHighContrast;
    c[colour::kLightGrey] = {0x50, 0x50, 0x50};  // white on it: 8:1
    return c;
}();

// Canvas image data is R, G, B, A in memory order.
std::uint32_t rgba(const Rgb& c) {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b) << 16 | 0xFF000000u;
}

}  // namespace

const std::array<Rgb, 16>& screen_colours(bool high_contrast, PictureKind kind) {
    if (!high_contrast) return kPalette;
    return kind == PictureKind::Graphics ? kHighContrastGraphics : kHighContrast;
}

std::array<std::uint32_t, 16> rgba_colours(bool high_contrast, PictureKind kind) {
    std::array<std::uint32_t, 16> out{};
    const auto& from = screen_colours(high_contrast, kind);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = rgba(from[i]);
    return out;
}

void WebCanvas::paint(const std::vector<std::uint8_t>& frame, PictureKind kind) {
    const int w = std::max(1, q4w_view_width());
    const int h = std::max(1, q4w_view_height());
    const int generation = q4w_view_generation();
    bool whole = false;
    if (w != width_ || h != height_ || generation != generation_ || kind != kind_) {
        width_ = w;
        height_ = h;
        generation_ = generation;
        kind_ = kind;
        colours_ = rgba_colours(q4w_high_contrast() != 0, kind);
        rgba_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        for (std::size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 0xFF;  // opaque black
        whole = true;
    }
    const PixelRect place = picture_place(w, h);
    PixelRect region{0, 0, Raster::kWidth, Raster::kHeight};
    if (!whole && shown_.size() == frame.size() && !changed_region(shown_, frame, region))
        return;
    if (shown_.size() != frame.size()) whole = true;
    const PixelRect part = whole ? PixelRect{0, 0, w, h} : window_part(place, region);
    const PixelRect painted = whole ? place : part;
    paint_part(frame, colours_, place, painted, rgba_.data(), w * 4, 4);
    q4w_paint(rgba_.data(), w, h, part.x, part.y, part.w, part.h);
    shown_ = frame;
}

}  // namespace q4
