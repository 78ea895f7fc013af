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

PixelSize first_window_size(int usable_w, int usable_h) {
    // The share of the display the window may take, and how far from it a whole multiple
    // may be and still be taken instead (2x, 1280x889, on a 1920x1080 display, with a
    // panel or without).
    constexpr double kShare = 0.85;
    constexpr double kWholeSlack = 1.06;
    const double fit = std::min(kShare * usable_w / kW, kShare * usable_h / kShownHeight);
    double scale = fit;
    if (std::ceil(fit) <= fit * kWholeSlack)
        scale = std::ceil(fit);
    else if (std::floor(fit) >= 1 && std::floor(fit) * kWholeSlack >= fit)
        scale = std::floor(fit);
    if (scale < 1 && usable_w >= kW && usable_h >= std::ceil(kShownHeight)) scale = 1;
    if (scale <= 0) scale = 1;  // a display of unknown size
    return PixelSize{static_cast<int>(std::lround(kW * scale)),
                     static_cast<int>(std::lround(kShownHeight * scale))};
}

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

namespace {

// Where a window pixel takes its colour from along one axis: source pixel `first`, and
// `share`/256 of it from the next one, where the window pixel straddles their border.
struct Tap {
    int first = 0;
    int share = 0;  // 0..255
};

// The taps of window pixels from..from+count-1 of `shown` ones over `source` pixels; with
// shares only when `smooth` (and the picture is shown larger than it is).
std::vector<Tap> taps(int from, int count, int source, int shown, bool smooth) {
    std::vector<Tap> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const long long d = from + i;
        Tap& t = out[static_cast<std::size_t>(i)];
        t.first = static_cast<int>(d * source / shown);
        if (!smooth) continue;
        // The window pixel covers [d, d + 1) of shown; the source border after t.first
        // lies at (t.first + 1) * shown / source of it.
        const long long border = (t.first + 1LL) * shown;  // in units of 1/source
        const long long end = (d + 1) * source;
        if (end > border && t.first + 1 < source)
            t.share = static_cast<int>((end - border) * 256 / source);
    }
    return out;
}

// a and b mixed byte by byte, b by share/256: for pixel formats of 8-bit channels.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int share) {
    if (share == 0 || a == b) return a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((ca * static_cast<std::uint32_t>(256 - share) + cb * static_cast<std::uint32_t>(share)) >> 8)
               << shift;
    }
    return out;
}

}  // namespace

void paint_part(const std::vector<std::uint8_t>& picture,
                const std::array<std::uint32_t, 16>& colours, const PixelRect& place,
                const PixelRect& part, std::uint8_t* pixels, int pitch, int bytes_per_pixel,
                Scaling scaling) {
    if (part.w <= 0 || part.h <= 0 || place.w <= 0 || place.h <= 0) return;
    const auto bpp = static_cast<std::size_t>(bytes_per_pixel);
    // Shares need channels of a byte each; a picture shown smaller than it is keeps its
    // nearest pixels.
    const bool smooth = scaling == Scaling::Even && place.w % kW != 0 && place.w > kW &&
                        place.h > kH && bytes_per_pixel >= 3;
    const std::vector<Tap> across = taps(part.x - place.x, part.w, kW, place.w, smooth);
    const std::vector<Tap> down = taps(part.y - place.y, part.h, kH, place.h, smooth);
    // One source row as window pixels, the last two kept: most window rows repeat one.
    std::array<std::vector<std::uint32_t>, 2> lines;
    std::array<int, 2> line_of{-1, -1};
    auto line = [&](int sy) -> const std::vector<std::uint32_t>& {
        for (std::size_t k = 0; k < 2; ++k)
            if (line_of[k] == sy) return lines[k];
        const std::size_t k = line_of[0] < line_of[1] ? 0 : 1;
        std::vector<std::uint32_t>& l = lines[k];
        l.resize(static_cast<std::size_t>(part.w));
        const std::uint8_t* src = &picture[static_cast<std::size_t>(sy * kW)];
        for (int i = 0; i < part.w; ++i) {
            const Tap& t = across[static_cast<std::size_t>(i)];
            const std::uint32_t a = colours[src[t.first] & 15];
            l[static_cast<std::size_t>(i)] = t.share ? mix(a, colours[src[t.first + 1] & 15], t.share) : a;
        }
        line_of[k] = sy;
        return l;
    };
    std::vector<std::uint32_t> blended(static_cast<std::size_t>(part.w));
    for (int r = 0; r < part.h; ++r) {
        std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(part.y + r) * pitch +
                            static_cast<std::size_t>(part.x) * bpp;
        const Tap& t = down[static_cast<std::size_t>(r)];
        const std::uint32_t* values = line(t.first).data();
        if (t.share) {
            const std::vector<std::uint32_t>& upper = line(t.first);
            const std::vector<std::uint32_t>& lower = line(t.first + 1);
            for (std::size_t i = 0; i < blended.size(); ++i) blended[i] = mix(upper[i], lower[i], t.share);
            values = blended.data();
        }
        if (bytes_per_pixel == 4) {
            std::memcpy(row, values, static_cast<std::size_t>(part.w) * 4);
        } else {
            for (int i = 0; i < part.w; ++i)
                std::memcpy(row + static_cast<std::size_t>(i) * bpp, &values[i], bpp);
        }
    }
}

}  // namespace q4
