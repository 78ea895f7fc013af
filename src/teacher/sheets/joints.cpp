// The connections between two bodies: the hinge joint (a small circle), the slider joint (a
// block of one body held in a guide of the other: the force across the guide and a
// couple), the thread of a one-sided constraint (a thin line, which can only pull), and the
// one-sided contact of two ends with one letter (the ball of one body against a plate of
// the other, on the one side from which the plate can act on it).

#include <cmath>

#include "teacher/sheets/figure.hpp"
#include "teacher/sheets/symbol_parts.hpp"

namespace q4 {

namespace {

constexpr double kBlockLongMm = 5.0;
constexpr double kBlockShortMm = 3.2;
constexpr double kSleeveHalfMm = 6.5;
constexpr double kWallMm = 0.6;
constexpr double kPlateHalfMm = 3.8;
constexpr double kPlateThickMm = 1.3;
constexpr double kBallRadiusMm = 1.25;
constexpr double kCableEndRadiusMm = 0.7;

// The guide body's sleeve runs along the sliding direction; it is closed where the guide
// body's own line meets it and open where the block's body leaves through a wall.
Vec2 joint_slider(Figure& f, const SheetSupport& s) {
    const Vec2 force = unit(ModelToPage::direction(s.sense));
    const Vec2 slide = perpendicular(force);
    const Vec2 p = f.page(s.at);
    cairo_t* cr = f.canvas.cr;
    const double off = kBlockShortMm / 2 + 0.3 + kWallMm / 2;
    // Inside of the sleeve in white: neither body's line shows in it.
    rectangle_around(cr, p, slide, kSleeveHalfMm, off, RectangleFill::WhiteOnly);
    const std::vector<Vec2> guide_dirs = f.page_directions(s.body, s.at);
    const std::vector<Vec2> block_dirs = f.page_directions(s.other_body, s.at);
    for (double side : {-1.0, 1.0}) {
        const Vec2 c = p + (side * off) * force;
        const Vec2 a = c - kSleeveHalfMm * slide, b = c + kSleeveHalfMm * slide;
        line_with_gaps(cr, a, b, kWallMm, crossings(p, block_dirs, a, b, 1.2));
    }
    for (double end : {-1.0, 1.0}) {
        bool closed = false;
        for (Vec2 d : guide_dirs) closed = closed || dot(d, end * slide) > 0.7;
        if (!closed) continue;
        const Vec2 c = p + (end * kSleeveHalfMm) * slide;
        stroke_line(cr, c - off * force, c + off * force, kWallMm);
    }
    // The block's body reaches the block through the open wall.
    for (Vec2 d : block_dirs) {
        if (std::fabs(dot(d, force)) < 0.2) continue;
        const double reach = (off + 0.5) / std::fabs(dot(d, force));
        cairo_set_source_rgb(cr, 0, 0, 0);
        stroke_line(cr, p, p + reach * d, kBodyLineMm);
    }
    rectangle_around(cr, p, slide, kBlockLongMm / 2, kBlockShortMm / 2, RectangleFill::Block);
    f.taken.add_box(box_at(p, 2 * (std::fabs(slide.x) * kSleeveHalfMm + std::fabs(force.x) * (off + 1)),
                           2 * (std::fabs(slide.y) * kSleeveHalfMm + std::fabs(force.y) * (off + 1)), 0.5, 0.5));
    return slide;
}

// The face of the body that is borne on is a plate across the line of the force; the
// bearing body ends in a ball that lies against the plate on the side toward which its own
// force points, so it can push only that way. When its line comes from the other side it
// passes over the plate (with a white edge, as a line passing in front) and its ball bears
// on the far face: it can only be pulled.
Vec2 contact(Figure& f, const SheetSupport& s) {
    const Vec2 p = f.page(s.at);
    const Vec2 bear = unit(ModelToPage::direction(s.other_sense));  // the force on the bearing body
    const Vec2 across = perpendicular(bear);
    cairo_t* cr = f.canvas.cr;
    const std::vector<Vec2> bearing = f.page_directions(s.other_body, s.at);
    // A line along the face steps onto it just outside the plate; its end on the other
    // body's face is not shown.
    for (Vec2 d : bearing)
        if (std::fabs(dot(d, bear)) <= 0.5) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            stroke_line(cr, p, p + (kPlateHalfMm + 1.2) * d, kBodyLineMm + 0.4);
        }
    rectangle_around(cr, p, across, kPlateHalfMm, kPlateThickMm / 2, RectangleFill::Plate);
    const Vec2 ball = p + (kPlateThickMm / 2 + kBallRadiusMm) * bear;
    for (Vec2 d : bearing) {
        if (dot(d, bear) > 0.5) continue;  // comes from the ball's side: meets it of itself
        const bool passes = dot(d, bear) < -0.5;
        const Vec2 from = p + (passes ? 4.0 : kPlateHalfMm + 1.2) * d;
        const Vec2 bend = passes ? from : from + (ball - p);
        cairo_set_source_rgb(cr, 1, 1, 1);
        stroke_line(cr, bend, ball, kBodyLineMm + 1.2);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, bend.x, bend.y);
        cairo_line_to(cr, ball.x, ball.y);
        cairo_set_line_width(cr, kBodyLineMm);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    }
    hinge_circle(cr, ball, kBallRadiusMm);
    f.taken.add_box(box_at(p, 2 * (std::fabs(across.x) * kPlateHalfMm + std::fabs(bear.x) * 3.2),
                           2 * (std::fabs(across.y) * kPlateHalfMm + std::fabs(bear.y) * 3.2), 0.5, 0.5));
    return unit(ball - p);
}

Vec2 cable(Figure& f, const SheetSupport& s) {
    const Vec2 a = f.page(s.at), b = f.page(s.other_at);
    cairo_t* cr = f.canvas.cr;
    cairo_set_source_rgb(cr, 0, 0, 0);
    stroke_line(cr, a, b, kThinLineMm + 0.05);
    for (Vec2 e : {a, b}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, e.x, e.y, kCableEndRadiusMm, 0, 2 * 3.14159265358979);
        cairo_fill(cr);
    }
    f.taken.add_line(a, b, 0.8);
    return unit(b - a);
}

}  // namespace

void draw_joint(Figure& f, const SheetSupport& s) {
    Vec2 toward;
    int body = s.body;
    switch (s.type) {
        case Support::Joint:
            hinge_circle(f.canvas.cr, f.page(s.at), kHingeRadiusMm);
            f.taken.add_disc(f.page(s.at), kHingeRadiusMm + 0.6);
            break;
        case Support::JointSliderX:
        case Support::JointSliderY: toward = joint_slider(f, s); break;
        case Support::Contact:
            toward = contact(f, s);
            body = s.other_body;
            break;
        case Support::Cable: toward = cable(f, s); break;
        default: return;
    }
    note_symbol(f.canvas, {s.type, s.letter, f.page(s.at), toward, body});
}

}  // namespace q4
