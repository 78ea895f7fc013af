#include "platform/raster.hpp"

#include <algorithm>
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

Raster::Raster() = default;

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
    if (unseen_) return;
    auto& p = pages_[static_cast<std::size_t>(draw_page_)];  // an unallocated page is clear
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
        pixels(draw_page_)[static_cast<std::size_t>(y * kWidth + x)] = static_cast<std::uint8_t>(c);
}

void Raster::put_pixel(int x, int y, int c) {
    if (!unseen_) plot(x, y, c & 15);
}

int Raster::pixel(int page, int x, int y) const {
    if (page < 0 || page >= kPages || !inside(x, y)) return 0;
    const auto& px = pages_[static_cast<std::size_t>(page)];
    return px.empty() ? 0 : px[static_cast<std::size_t>(y * kWidth + x)];
}

int Raster::shown_pixel(int page, int x, int y) const {
    const int c = pixel(page, x, y);
    return c == 0 ? background_ : c;
}

const std::vector<std::uint8_t>& Raster::page(int p) const {
    if (p < 0 || p >= kPages) throw std::out_of_range("raster page outside 0..3");
    return pixels(p);
}

void Raster::replace_page(int p, const std::vector<std::uint8_t>& pixels) {
    if (p < 0 || p >= kPages) throw std::out_of_range("raster page outside 0..3");
    if (pixels.size() != static_cast<std::size_t>(kWidth * kHeight))
        throw std::invalid_argument("raster page of another size");
    pages_[static_cast<std::size_t>(p)] = pixels;
}

void Raster::replace_rows(int p, int y, const std::vector<std::uint8_t>& rows) {
    if (p < 0 || p >= kPages) throw std::out_of_range("raster page outside 0..3");
    if (y < 0 || rows.size() % kWidth != 0 ||
        static_cast<std::size_t>(y) * kWidth + rows.size() > static_cast<std::size_t>(kWidth * kHeight))
        throw std::invalid_argument("raster rows outside the page");
    std::copy(rows.begin(), rows.end(), pixels(p).begin() + y * kWidth);
}

void Raster::put_glyph(int p, int x, int y, char32_t c, int fg, int bg) {
    if (p < 0 || p >= kPages) throw std::out_of_range("raster page outside 0..3");
    auto& px = pixels(p);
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
    if (unseen_) return;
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
    if (unseen_) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kWidth - 1);
    if (x1 > x2) return;
    auto& px = pixels(draw_page_);
    // Row by row: the recent reactions panel and the cells redraw thousands of pixels.
    for (int y = std::max(y1, 0); y <= std::min(y2, kHeight - 1); ++y) {
        const auto row = px.begin() + y * kWidth;
        std::fill(row + x1, row + x2 + 1, static_cast<std::uint8_t>(fill_));
    }
}

void Raster::flood_fill(int x, int y, int border) {
    if (unseen_) return;
    if (!inside(x, y)) return;
    border &= 15;
    auto& px = pixels(draw_page_);
    if (px[static_cast<std::size_t>(y * kWidth + x)] == border) return;
    // The region is every pixel reachable from the seed without crossing the border
    // colour, whatever colours it holds (the fill colour too, so a pixel filled already
    // must still be told from one of that colour before). Scanline fill: each run of open
    // pixels is filled at once, and the rows above and below get one seed per run of open
    // pixels along it. A filled pixel carries a mark bit above the 16 colours while the
    // fill runs, which is how it is known as visited; the runs are kept to take the bit
    // off at the end, so the fill costs the region's own pixels only.
    constexpr std::uint8_t kVisited = 0x80;
    auto open = [&](std::size_t i) { return px[i] != border && !(px[i] & kVisited); };
    struct Seed {
        int x, y;
    };
    struct Run {
        std::size_t from, to;  // indices of the first and past the last pixel
    };
    std::vector<Seed> stack{{x, y}};
    std::vector<Run> runs;
    const auto fill = static_cast<std::uint8_t>(fill_ | kVisited);
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        const std::size_t row = static_cast<std::size_t>(s.y * kWidth);
        if (!open(row + static_cast<std::size_t>(s.x))) continue;
        int left = s.x;
        while (left > 0 && open(row + static_cast<std::size_t>(left - 1))) --left;
        int right = s.x;
        while (right < kWidth - 1 && open(row + static_cast<std::size_t>(right + 1))) ++right;
        const Run run{row + static_cast<std::size_t>(left), row + static_cast<std::size_t>(right) + 1};
        std::fill(px.begin() + static_cast<std::ptrdiff_t>(run.from),
                  px.begin() + static_cast<std::ptrdiff_t>(run.to), fill);
        runs.push_back(run);
        for (const int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= kHeight) continue;
            const std::size_t nrow = static_cast<std::size_t>(ny * kWidth);
            bool in_run = false;
            for (int fx = left; fx <= right; ++fx) {
                const bool o = open(nrow + static_cast<std::size_t>(fx));
                if (o && !in_run) stack.push_back(Seed{fx, ny});
                in_run = o;
            }
        }
    }
    for (const Run& r : runs)
        std::fill(px.begin() + static_cast<std::ptrdiff_t>(r.from),
                  px.begin() + static_cast<std::ptrdiff_t>(r.to), static_cast<std::uint8_t>(fill_));
}

void Raster::arc(int x, int y, int start_deg, int end_deg, int r) {
    if (unseen_) return;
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
    if (unseen_) return;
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
