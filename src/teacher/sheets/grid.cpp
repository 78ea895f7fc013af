// The grid in model units: every coordinate of the book is a whole or a half metre, so
// each point and each load lies on a line of it; the numbers at its edges and the axes
// through A let the student read them.

#include <cmath>

#include "teacher/sheets/figure.hpp"

namespace q4 {

namespace {

constexpr double kMinorGrey = 0.88, kMajorGrey = 0.72, kAxisGrey = 0.35;
constexpr double kNumberSizeMm = 2.6;

}  // namespace

void draw_grid(Figure& f) {
    cairo_t* cr = f.canvas.cr;
    const ModelBounds b = model_bounds(f.model);
    const int x0 = static_cast<int>(std::floor(b.low.x)) - 1, x1 = static_cast<int>(std::ceil(b.high.x)) + 1;
    const int y0 = static_cast<int>(std::floor(b.low.y)) - 1, y1 = static_cast<int>(std::ceil(b.high.y)) + 1;
    // Half-metre lines first, then the metre lines over them.
    for (int pass = 0; pass < 2; ++pass) {
        const double grey = pass == 0 ? kMinorGrey : kMajorGrey;
        cairo_set_source_rgb(cr, grey, grey, grey);
        for (int k = 2 * x0; k <= 2 * x1; ++k) {
            if ((k % 2 == 0) != (pass == 1)) continue;
            stroke_line(cr, f.page({k / 2.0, double(y0)}), f.page({k / 2.0, double(y1)}), 0.15);
        }
        for (int k = 2 * y0; k <= 2 * y1; ++k) {
            if ((k % 2 == 0) != (pass == 1)) continue;
            stroke_line(cr, f.page({double(x0), k / 2.0}), f.page({double(x1), k / 2.0}), 0.15);
        }
    }
    const TextStyle numbers{kNumberSizeMm, false, kAxisGrey};
    for (int x = x0; x <= x1; ++x) {
        const std::string t = std::to_string(x);
        const Vec2 p = f.page({double(x), double(y0)});
        const double w = text_width(f.canvas, t, numbers);
        draw_text(f.canvas, {p.x - w / 2, p.y + 1.2 + kNumberSizeMm * 0.75}, t, numbers);
        f.taken.add_box({p.x - w / 2, p.y, p.x + w / 2, p.y + 1.5 + kNumberSizeMm});
    }
    for (int y = y0; y <= y1; ++y) {
        const std::string t = std::to_string(y);
        const Vec2 p = f.page({double(x0), double(y)});
        const double w = text_width(f.canvas, t, numbers);
        draw_text(f.canvas, {p.x - 1.2 - w, p.y + kNumberSizeMm * 0.37}, t, numbers);
        f.taken.add_box({p.x - 1.5 - w, p.y - kNumberSizeMm / 2, p.x, p.y + kNumberSizeMm / 2});
    }
    // The axes through A, with their names at the positive ends.
    cairo_set_source_rgb(cr, kAxisGrey, kAxisGrey, kAxisGrey);
    const Vec2 xa = f.page({double(x0), 0}), xb = f.page({double(x1), 0}) + Vec2{4, 0};
    const Vec2 ya = f.page({0, double(y0)}), yb = f.page({0, double(y1)}) + Vec2{0, -4};
    stroke_line(cr, xa, xb, 0.3);
    stroke_line(cr, ya, yb, 0.3);
    arrowhead(cr, xb, {1, 0}, 2.4, 1.4);
    arrowhead(cr, yb, {0, -1}, 2.4, 1.4);
    const TextStyle names{3.2, false, kAxisGrey};
    draw_label(f.canvas, xb + Vec2{1.0, 1.2}, {"x", "", ", м"}, names);
    draw_label(f.canvas, yb + Vec2{1.2, 1.0}, {"y", "", ", м"}, names);
    f.taken.add_box({xb.x, xb.y - 3, xb.x + 10, xb.y + 2});
    f.taken.add_box({yb.x - 1, yb.y - 2, yb.x + 9, yb.y + 3});
}

}  // namespace q4
