// The supports on the ground, drawn as statics books draw them: the fixed hinge (a hinge on
// a triangle on hatched ground), the roller (the same on two rollers, so that its one
// reaction is across the ground line), and the slider fixed to the ground (a block held
// between two hatched guides, which takes the force across the guides and a couple).

#include <cmath>

#include "teacher/sheets/figure.hpp"
#include "teacher/sheets/symbol_parts.hpp"

namespace q4 {

namespace {

constexpr double kTriangleHeightMm = 5.2;
constexpr double kTriangleHalfMm = 3.0;
constexpr double kGroundHalfMm = 4.8;
constexpr double kRollerRadiusMm = 0.95;
constexpr double kBlockLongMm = 6.0;    // along the guides
constexpr double kBlockShortMm = 3.6;   // across them
constexpr double kGuideHalfMm = 7.0;

const Vec2 kDown{0, 1}, kUp{0, -1}, kLeft{-1, 0}, kRight{1, 0};

void triangle(cairo_t* cr, Vec2 apex, Vec2 u, double height, double half) {
    const Vec2 n = perpendicular(u);
    const Vec2 l = apex + height * u + half * n, r = apex + height * u - half * n;
    cairo_move_to(cr, apex.x, apex.y);
    cairo_line_to(cr, l.x, l.y);
    cairo_line_to(cr, r.x, r.y);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, kSymbolLineMm);
    cairo_stroke(cr);
}

Vec2 fixed_hinge(Figure& f, const SheetSupport& s) {
    const Vec2 u = free_side(f, s.at, {kDown, kLeft, kRight, kUp}, 8, kGroundHalfMm);
    const Vec2 p = f.page(s.at), n = perpendicular(u);
    cairo_t* cr = f.canvas.cr;
    triangle(cr, p, u, kTriangleHeightMm, kTriangleHalfMm);
    const Vec2 g = p + kTriangleHeightMm * u;
    hatched_ground(cr, g - kGroundHalfMm * n, g + kGroundHalfMm * n, u);
    hinge_circle(cr, p, kHingeRadiusMm);
    f.taken.add_box(side_box(p, u, 0, kTriangleHeightMm + 1.8, kGroundHalfMm));
    return u;
}

// The roller's ground runs across the line of its reaction: along y for a force along x.
Vec2 roller(Figure& f, const SheetSupport& s) {
    const bool along_x = s.type == Support::RollerX;
    const std::vector<Vec2> sides = along_x ? std::vector{kLeft, kRight} : std::vector{kDown, kUp};
    const double depth = kTriangleHeightMm + 2 * kRollerRadiusMm + 1.8;
    const Vec2 u = free_side(f, s.at, sides, depth + 1, kGroundHalfMm);
    const Vec2 p = f.page(s.at), n = perpendicular(u);
    cairo_t* cr = f.canvas.cr;
    triangle(cr, p, u, kTriangleHeightMm, kTriangleHalfMm);
    const Vec2 base = p + kTriangleHeightMm * u;
    for (double side : {-1.0, 1.0})
        hinge_circle(cr, base + kRollerRadiusMm * u + (side * 1.8) * n, kRollerRadiusMm);
    const Vec2 g = base + (2 * kRollerRadiusMm) * u;
    hatched_ground(cr, g - kGroundHalfMm * n, g + kGroundHalfMm * n, u);
    hinge_circle(cr, p, kHingeRadiusMm);
    f.taken.add_box(side_box(p, u, 0, depth, kGroundHalfMm));
    return u;
}

// A block fixed to the body, between two guides fixed to the ground. The guides run
// across the line of the force; where the body leaves the block through a guide, the guide
// is open.
Vec2 ground_slider(Figure& f, const SheetSupport& s) {
    const Vec2 force = unit(ModelToPage::direction(s.sense));
    const Vec2 slide = perpendicular(force);
    const Vec2 p = f.page(s.at);
    const std::vector<Vec2> body = f.page_directions(s.body, s.at);
    cairo_t* cr = f.canvas.cr;
    const double off = kBlockShortMm / 2 + kSymbolLineMm;
    for (double side : {-1.0, 1.0}) {
        const Vec2 c = p + (side * off) * force;
        const Vec2 a = c - kGuideHalfMm * slide, b = c + kGuideHalfMm * slide;
        hatched_ground(cr, a, b, side * force, crossings(p, body, a, b, 1.3));
    }
    rectangle_around(cr, p, slide, kBlockLongMm / 2, kBlockShortMm / 2, RectangleFill::Block);
    const double across = off + 2;
    f.taken.add_box(box_at(p, 2 * (std::fabs(slide.x) * kGuideHalfMm + std::fabs(force.x) * across),
                           2 * (std::fabs(slide.y) * kGuideHalfMm + std::fabs(force.y) * across), 0.5, 0.5));
    return slide;
}

}  // namespace

void draw_ground_support(Figure& f, const SheetSupport& s) {
    Vec2 toward;
    switch (s.type) {
        case Support::FixedHinge: toward = fixed_hinge(f, s); break;
        case Support::RollerX:
        case Support::RollerY: toward = roller(f, s); break;
        case Support::GroundSliderX:
        case Support::GroundSliderY: toward = ground_slider(f, s); break;
        default: return;
    }
    note_symbol(f.canvas, {s.type, s.letter, f.page(s.at), toward, s.body});
}

void draw_supports(Figure& f) {
    // Threads first: the symbols at their ends go around them.
    for (const SheetSupport& s : f.model.supports)
        if (s.type == Support::Cable) draw_joint(f, s);
    for (const SheetSupport& s : f.model.supports) {
        switch (s.type) {
            case Support::FixedHinge:
            case Support::RollerX:
            case Support::RollerY:
            case Support::GroundSliderX:
            case Support::GroundSliderY: draw_ground_support(f, s); break;
            case Support::Cable: break;
            default: draw_joint(f, s); break;
        }
    }
}

}  // namespace q4
