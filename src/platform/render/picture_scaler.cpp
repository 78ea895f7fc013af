#include "platform/render/picture_scaler.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/raster.hpp"

namespace q4 {

namespace {

constexpr int kW = Raster::kWidth;
constexpr int kH = Raster::kHeight;
constexpr double kShownHeight = static_cast<double>(kH) * Raster::kYAspect / Raster::kXAspect;

// The first window column (row) within the picture that shows source column (row) s.
int first_shown(int s, int source, int shown) {
    return static_cast<int>((static_cast<long long>(s) * shown + source - 1) / source);
}

}  // namespace

PixelRect picture_place(int window_w, int window_h) {
    if (window_w <= 0 || window_h <= 0) return PixelRect{};
    // A window one pixel off the exact aspect is filled rather than left a black line.
    const int h_for_w = static_cast<int>(std::lround(window_w * kShownHeight / kW));
    if (h_for_w <= window_h + 1) {
        const int h = std::min(h_for_w, window_h);
        return PixelRect{0, (window_h - h) / 2, window_w, h};
    }
    const int w = static_cast<int>(std::lround(window_h * kW / kShownHeight));
    return PixelRect{(window_w - w) / 2, 0, w, window_h};
}

bool changed_region(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                    PixelRect& region) {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    for (int y = 0; y < kH; ++y) {
        const std::uint8_t* ra = &a[static_cast<std::size_t>(y * kW)];
        const std::uint8_t* rb = &b[static_cast<std::size_t>(y * kW)];
        if (std::memcmp(ra, rb, kW) == 0) continue;
        int l = 0, r = kW - 1;
        while (ra[l] == rb[l]) ++l;
        while (ra[r] == rb[r]) --r;
        x0 = std::min(x0, l);
        x1 = std::max(x1, r);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return false;
    region = PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

PixelRect window_part(const PixelRect& place, const PixelRect& region) {
    const int x0 = first_shown(region.x, kW, place.w);
    const int x1 = first_shown(region.x + region.w, kW, place.w);
    const int y0 = first_shown(region.y, kH, place.h);
    const int y1 = first_shown(region.y + region.h, kH, place.h);
    return PixelRect{place.x + x0, place.y + y0, x1 - x0, y1 - y0};
}

void paint_part(const std::vector<std::uint8_t>& picture,
                const std::array<std::uint32_t, 16>& colours, const PixelRect& place,
                const PixelRect& part, std::uint8_t* pixels, int pitch, int bytes_per_pixel) {
    if (part.w <= 0 || part.h <= 0 || place.w <= 0 || place.h <= 0) return;
    const auto bpp = static_cast<std::size_t>(bytes_per_pixel);
    std::vector<int> source_x(static_cast<std::size_t>(part.w));
    for (int i = 0; i < part.w; ++i)
        source_x[static_cast<std::size_t>(i)] =
            static_cast<int>(static_cast<long long>(part.x + i - place.x) * kW / place.w);
    int previous_sy = -1;
    std::uint8_t* previous_row = nullptr;
    for (int dy = part.y; dy < part.y + part.h; ++dy) {
        std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(dy) * pitch +
                            static_cast<std::size_t>(part.x) * bpp;
        const int sy = static_cast<int>(static_cast<long long>(dy - place.y) * kH / place.h);
        if (sy == previous_sy) {  // the same source row: copy the window row just painted
            std::memcpy(row, previous_row, static_cast<std::size_t>(part.w) * bpp);
            continue;
        }
        const std::uint8_t* src = &picture[static_cast<std::size_t>(sy * kW)];
        if (bytes_per_pixel == 4) {
            auto* out = reinterpret_cast<std::uint32_t*>(row);
            for (int i = 0; i < part.w; ++i)
                out[i] = colours[src[source_x[static_cast<std::size_t>(i)]] & 15];
        } else {
            for (int i = 0; i < part.w; ++i)
                std::memcpy(row + static_cast<std::size_t>(i) * bpp,
                            &colours[src[source_x[static_cast<std::size_t>(i)]] & 15], bpp);
        }
        previous_sy = sy;
        previous_row = row;
    }
}

}  // namespace q4
