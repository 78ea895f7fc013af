#include "graphics/symbols.hpp"

#include <array>

#include "graphics/geometry.hpp"

namespace q4 {

namespace {

// Horizontal lengths are stretched by this much so that a shape looks as wide as tall.
constexpr double kStretch = static_cast<double>(Raster::kYAspect) / Raster::kXAspect;
constexpr double kSquash = static_cast<double>(Raster::kXAspect) / Raster::kYAspect;

constexpr int kBarb = 4;

void arrow_label(Raster& r, int x, int y, int x2, int y2, int angle, std::string_view label_h,
                 std::string_view label_v) {
    switch (angle) {
        case 0: r.text_at(x2 - 10, y2 + 4, label_h); return;
        case 180: r.text_at(x2, y2 + 4, label_h); return;
        case 270: r.text_at(x2 + 11, y2 - 6, label_v); return;
        case 90: r.text_at(x2 + 11, y2, label_v); return;
        case 45: r.text_at(x2 + 7, y2, label_h); return;
        case 135: r.text_at(x2 - 20, y2, label_v); return;
        default: break;
    }
    // Other directions are labelled beside the arrow's start, in the quadrant it points
    // into; an arrow of no length has no quadrant and no label.
    if (x2 >= x && y2 > y)
        r.text_at(x + 45, y + 20, label_h);
    else if (x2 > x && y2 <= y)
        r.text_at(x + 45, y - 25, label_h);
    else if (x2 <= x && y2 < y)
        r.text_at(x - 60, y - 25, label_h);
    else if (x2 < x && y2 >= y)
        r.text_at(x - 60, y + 20, label_h);
}

enum class Sense { None, Plus, Minus };

struct SymbolShape {
    // Fixed directions in degrees, or the free directions A and B.
    std::array<int, 2> arrows;
    int arrow_count;
    Sense sense;
};

constexpr int kA = 1000;  // the free direction A
constexpr int kB = 1001;  // the free direction B

// Index = code; code 1 and the unused entry 0 draw nothing.
constexpr std::array<SymbolShape, 32> kShapes{{
    {{0, 0}, 0, Sense::None},       {{0, 0}, 0, Sense::None},
    {{0, 0}, 1, Sense::None},       {{90, 0}, 1, Sense::None},
    {{180, 0}, 1, Sense::None},     {{270, 0}, 1, Sense::None},
    {{0, 90}, 2, Sense::None},      {{0, 270}, 2, Sense::None},
    {{90, 180}, 2, Sense::None},    {{180, 270}, 2, Sense::None},
    {{0, 0}, 1, Sense::Plus},       {{90, 0}, 1, Sense::Plus},
    {{180, 0}, 1, Sense::Plus},     {{270, 0}, 1, Sense::Plus},
    {{0, 0}, 1, Sense::Minus},      {{90, 0}, 1, Sense::Minus},
    {{180, 0}, 1, Sense::Minus},    {{270, 0}, 1, Sense::Minus},
    {{0, 90}, 2, Sense::Plus},      {{0, 270}, 2, Sense::Plus},
    {{180, 90}, 2, Sense::Plus},    {{180, 270}, 2, Sense::Plus},
    {{0, 90}, 2, Sense::Minus},     {{0, 270}, 2, Sense::Minus},
    {{180, 90}, 2, Sense::Minus},   {{180, 270}, 2, Sense::Minus},
    {{kA, 0}, 1, Sense::None},      {{kA, 0}, 1, Sense::Minus},
    {{kA, 0}, 1, Sense::Plus},      {{kA, kB}, 2, Sense::None},
    {{kA, kB}, 2, Sense::Plus},     {{kA, kB}, 2, Sense::Minus},
}};

}  // namespace

void draw_force_arrow(Raster& r, int x, int y, int angle, int length, std::string_view label_h,
                      std::string_view label_v) {
    const int x2 = x + trunc_px(length * cos_deg(angle) * kStretch);
    const int y2 = y - trunc_px(length * sin_deg(angle));
    r.line(x, y, x2, y2);
    r.line(x2, y2, x2 - trunc_px(kBarb * sin_deg(45 - angle) * kStretch),
           y2 + trunc_px(kBarb * cos_deg(45 - angle)));
    r.line(x2, y2, x2 - trunc_px(kBarb * sin_deg(135 - angle) * kStretch),
           y2 + trunc_px(kBarb * cos_deg(135 - angle)));
    arrow_label(r, x, y, x2, y2, angle, label_h, label_v);
}

void draw_moment_arc(Raster& r, int x, int y, int start, int end, int radius,
                     std::string_view label, char sense) {
    r.arc(x, y, start, end, radius);
    const int half_drop = trunc_px(radius * kSquash / 2);
    if (sense == '+') {
        const int ex = x + trunc_px(radius * cos_deg(end));
        const int ey = y - trunc_px(radius * sin_deg(end) * kSquash);
        r.line(ex, ey, ex + trunc_px(radius * cos_deg(30) / 2),
               ey + trunc_px(radius * sin_deg(30) * kSquash / 2));
        r.line(ex, ey, ex, ey + half_drop);
        r.text_at(ex + 10, ey - 6, label);
    } else if (sense == '-') {
        const int sx = x + trunc_px(radius * cos_deg(start));
        const int sy = y - trunc_px(radius * sin_deg(start) * kSquash);
        r.line(sx, sy, sx, sy + half_drop);
        r.line(sx, sy, sx - trunc_px(radius * cos_deg(40) / 2),
               sy + trunc_px(radius * sin_deg(40) * kSquash / 2));
        r.text_at(sx - 25, sy - 4, label);
    }
}

void draw_angle_mark(Raster& r, int x, int y, int angle, int radius, int f1, int f2) {
    r.arc(x, y, 0, angle, radius);
    const int ex = x + trunc_px(radius * cos_deg(angle));
    const int ey = y - trunc_px(radius * sin_deg(angle) * kSquash);
    for (int f : {f1, f2})
        r.line(ex, ey, ex + trunc_px(12 * cos_deg(f)), ey + trunc_px(12 * sin_deg(f) * kSquash));
}

void draw_reaction_symbol(Raster& r, int code, int x, int y, int length, int angle_a,
                          int angle_b, int color, int arc_start, int arc_end, int radius,
                          char slant_mode, std::string_view label_1, std::string_view label_2,
                          std::string_view label_3) {
    r.set_color(color);
    if (code < 2 || code > 31) return;
    const SymbolShape& shape = kShapes[static_cast<std::size_t>(code)];
    const bool catalogue = slant_mode == '+';
    for (int i = 0; i < shape.arrow_count; ++i) {
        const int dir = shape.arrows[static_cast<std::size_t>(i)];
        if (dir == kA) {
            draw_force_arrow(r, x, y, catalogue ? 45 : angle_a, length, label_1, label_2);
        } else if (dir == kB) {
            // On a scheme the second free force may point anywhere, and must still show
            // the name of the vertical component.
            if (catalogue)
                draw_force_arrow(r, x, y, 135, length, label_1, label_2);
            else
                draw_force_arrow(r, x, y, angle_b, length, label_2, label_2);
        } else {
            draw_force_arrow(r, x, y, dir, length, label_1, label_2);
        }
    }
    if (shape.sense != Sense::None)
        draw_moment_arc(r, x, y, arc_start, arc_end, radius, label_3,
                        shape.sense == Sense::Plus ? '+' : '-');
}

}  // namespace q4
