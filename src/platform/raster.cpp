#include "platform/raster.hpp"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/font8x8.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Dashes of five pixels with gaps of three, counted along the line.
constexpr unsigned kDashPattern = 0xF8F8;

bool inside(int x, int y) { return x >= 0 && y >= 0 && x < Raster::kWidth && y < Raster::kHeight; }

}  // namespace

Raster::Raster() {
    for (auto& p : pages_) p.assign(static_cast<std::size_t>(kWidth * kHeight), 0);
}

void Raster::reset() {
    for (auto& p : pages_) std::fill(p.begin(), p.end(), std::uint8_t{0});
    draw_page_ = 0;
    visible_page_ = 0;
    color_ = 15;
    background_ = 0;
    fill_ = 15;
    style_ = LineStyle::Solid;
    thickness_ = 1;
}

void Raster::clear_page() {
    auto& p = pages_[static_cast<std::size_t>(draw_page_)];
    std::fill(p.begin(), p.end(), std::uint8_t{0});
}

void Raster::set_drawing_page(int page) {
    if (page >= 0 && page < kPages) draw_page_ = page;
}

void Raster::set_visible_page(int page) {
    if (page >= 0 && page < kPages) visible_page_ = page;
}

void Raster::set_line(LineStyle style, int thickness) {
    style_ = style;
    thickness_ = (thickness >= 1 && thickness <= 3) ? thickness : 1;
}

void Raster::plot(int x, int y, int c) {
    if (inside(x, y))
        pages_[static_cast<std::size_t>(draw_page_)][static_cast<std::size_t>(y * kWidth + x)] =
            static_cast<std::uint8_t>(c);
}

void Raster::put_pixel(int x, int y, int c) { plot(x, y, c & 15); }

int Raster::pixel(int page, int x, int y) const {
    if (page < 0 || page >= kPages || !inside(x, y)) return 0;
    return pages_[static_cast<std::size_t>(page)][static_cast<std::size_t>(y * kWidth + x)];
}

int Raster::shown_pixel(int page, int x, int y) const {
    const int c = pixel(page, x, y);
    return c == 0 ? background_ : c;
}

const std::vector<std::uint8_t>& Raster::page(int p) const {
    if (p < 0 || p >= kPages) throw std::out_of_range("raster page outside 0..3");
    return pages_[static_cast<std::size_t>(p)];
}

void Raster::replace_page(int p, const std::vector<std::uint8_t>& pixels) {
    if (p < 0 || p >= kPages) throw std::out_of_range("raster page outside 0..3");
    if (pixels.size() != pages_[static_cast<std::size_t>(p)].size())
        throw std::invalid_argument("raster page of another size");
    pages_[static_cast<std::size_t>(p)] = pixels;
}

void Raster::put_glyph(int p, int x, int y, char32_t c, int fg, int bg) {
    if (p < 0 || p >= kPages) throw std::out_of_range("raster page outside 0..3");
    auto& px = pages_[static_cast<std::size_t>(p)];
    const Glyph& g = font_glyph(c);
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b) {
            if (!inside(x + b, y + r)) continue;
            const bool on = g[static_cast<std::size_t>(r)] & (0x80 >> b);
            px[static_cast<std::size_t>((y + r) * kWidth + x + b)] =
                static_cast<std::uint8_t>((on ? fg : bg) & 15);
        }
}

void Raster::thin_line(int x1, int y1, int x2, int y2, bool dashed) {
    // Bresenham; the dash pattern runs along the major axis from the first end.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    unsigned step = 0;
    for (;;) {
        if (!dashed || (kDashPattern >> (15 - (step % 16))) & 1u) plot(x1, y1, color_);
        ++step;
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void Raster::line(int x1, int y1, int x2, int y2) {
    const bool dashed = style_ == LineStyle::Dashed;
    const int thickness = dashed ? 1 : thickness_;
    // A thick line is drawn as parallel copies across its major direction: one pixel
    // above and below a flat line, one left and right of a steep one. Thickness 2 adds
    // the copy on one side only.
    const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
    thin_line(x1, y1, x2, y2, dashed);
    if (thickness >= 2) {
        if (flat)
            thin_line(x1, y1 + 1, x2, y2 + 1, false);
        else
            thin_line(x1 + 1, y1, x2 + 1, y2, false);
    }
    if (thickness >= 3) {
        if (flat)
            thin_line(x1, y1 - 1, x2, y2 - 1, false);
        else
            thin_line(x1 - 1, y1, x2 - 1, y2, false);
    }
}

void Raster::rectangle(int x1, int y1, int x2, int y2) {
    line(x1, y1, x2, y1);
    line(x2, y1, x2, y2);
    line(x2, y2, x1, y2);
    line(x1, y2, x1, y1);
}

void Raster::bar(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int y = std::max(y1, 0); y <= std::min(y2, kHeight - 1); ++y)
        for (int x = std::max(x1, 0); x <= std::min(x2, kWidth - 1); ++x) plot(x, y, fill_);
}

void Raster::flood_fill(int x, int y, int border) {
    if (!inside(x, y)) return;
    border &= 15;
    auto& px = pages_[static_cast<std::size_t>(draw_page_)];
    auto at = [&](int ax, int ay) -> std::uint8_t& {
        return px[static_cast<std::size_t>(ay * kWidth + ax)];
    };
    if (at(x, y) == border) return;
    // The region is every pixel reachable from the seed without crossing the border
    // colour; a visited map keeps a fill colour that equals a region colour from looping.
    std::vector<bool> seen(px.size(), false);
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        // Plain names, not a structured binding: the lambda below uses cy, and the web
        // build's compiler cannot capture bindings yet.
        const int cx = stack.back().first;
        const int cy = stack.back().second;
        stack.pop_back();
        if (!inside(cx, cy)) continue;
        const auto i = static_cast<std::size_t>(cy * kWidth + cx);
        if (seen[i] || px[i] == border) continue;
        auto open = [&](int ax) {
            const auto j = static_cast<std::size_t>(cy * kWidth + ax);
            return !seen[j] && px[j] != border;
        };
        int left = cx;
        while (left > 0 && open(left - 1)) --left;
        int right = cx;
        while (right < kWidth - 1 && open(right + 1)) ++right;
        for (int fx = left; fx <= right; ++fx) {
            const auto j = static_cast<std::size_t>(cy * kWidth + fx);
            seen[j] = true;
            px[j] = static_cast<std::uint8_t>(fill_);
            if (cy > 0) stack.emplace_back(fx, cy - 1);
            if (cy < kHeight - 1) stack.emplace_back(fx, cy + 1);
        }
    }
}

void Raster::arc(int x, int y, int start_deg, int end_deg, int r) {
    if (r <= 0) return;
    if (end_deg < start_deg) end_deg += 360;
    const double ry = static_cast<double>(r) * kXAspect / kYAspect;
    // Small steps so that consecutive points touch; joined by thin segments.
    const int steps = std::max(8, (end_deg - start_deg) * std::max(r, 8) / 20);
    int px = 0, py = 0;
    for (int i = 0; i <= steps; ++i) {
        const double a = (start_deg + (end_deg - start_deg) * static_cast<double>(i) / steps) *
                         kPi / 180.0;
        const int ax = x + static_cast<int>(std::lround(r * std::cos(a)));
        const int ay = y - static_cast<int>(std::lround(ry * std::sin(a)));
        if (i == 0)
            plot(ax, ay, color_);
        else
            thin_line(px, py, ax, ay, false);
        px = ax;
        py = ay;
    }
}

void Raster::text_at(int x, int y, std::string_view utf8) {
    int cx = x;
    for (char32_t c : utf8_decode(utf8)) {
        const Glyph& g = font_glyph(c);
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b)
                if (g[static_cast<std::size_t>(r)] & (0x80 >> b)) plot(cx + b, y + r, color_);
        cx += 8;
    }
}

}  // namespace q4
