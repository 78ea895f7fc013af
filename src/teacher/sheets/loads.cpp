// The given loads: each force an arrow of one length whatever its size, touching its point
// from the side where it crosses least, named F1, F2, ... with its magnitude; an inclined
// force also gets its angle to the nearer axis, measured from a dashed line along that
// axis. The couple is a curved arrow around a point of its body, in its sense, with its
// value.

#include <cmath>
#include <numbers>

#include "teacher/sheets/figure.hpp"

namespace q4 {

namespace {

constexpr double kArrowMm = 13;
constexpr double kHeadMm = 2.6, kHeadWidthMm = 1.7;
constexpr double kForceLineMm = 0.45;
constexpr double kCoupleRadiusMm = 4.2;
constexpr double kAngleRadiusMm = 7.5;
constexpr double kPointKeepMm = 1.5;

struct Arrow {
    Vec2 tail, tip;
};

// Whether the force's line runs along a line of a body through its point.
bool along_a_body(const Figure& f, const SheetForce& force) {
    const Vec2 d = unit(ModelToPage::direction(force.value));
    for (Vec2 l : f.page_directions(force.at))
        if (std::fabs(std::fabs(dot(l, d)) - 1) < 1e-6) return true;
    return false;
}

// The arrow drawn toward the point, or away from it, whichever crosses less. One that runs
// along a body's line points at its point, so that its head shows where it acts.
Arrow place_arrow(Figure& f, const SheetForce& force) {
    const Vec2 q = f.page(force.at);
    const Vec2 d = unit(ModelToPage::direction(force.value));
    const Arrow into{q - kArrowMm * d, q}, out_of{q, q + kArrowMm * d};
    if (along_a_body(f, force)) return into;
    // The end at the point is left out of the test: it touches the body by design.
    const double keep = kPointKeepMm + 1.2;
    const double cost_into = f.taken.line_cost(into.tail, q - keep * d, 1.0);
    const double cost_out = f.taken.line_cost(q + keep * d, out_of.tip, 1.0) + 0.05;
    return cost_into <= cost_out ? into : out_of;
}

// A white edge keeps the head clear of the lines it crosses; the shaft has none, so that
// an arrow along a body's line leaves the line whole.
void draw_arrow(cairo_t* cr, Arrow a, Vec2 q) {
    const Vec2 d = unit(a.tip - a.tail);
    if (a.tip != q) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        arrowhead(cr, a.tip + 0.45 * d, d, kHeadMm + 0.9, kHeadWidthMm + 0.9);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    stroke_line(cr, a.tail, a.tip - (kHeadMm * 0.8) * d, kForceLineMm);
    arrowhead(cr, a.tip, d, kHeadMm, kHeadWidthMm);
}

// The angle between the arrow and the dashed line along the nearer axis, at the point.
PendingLabel angle_mark(Figure& f, const SheetForce& force, Arrow a, Vec2 q) {
    cairo_t* cr = f.canvas.cr;
    const Vec2 body = unit((a.tip == q ? a.tail : a.tip) - q);  // from q along the arrow
    const Vec2 axis = force.from_horizontal ? Vec2{body.x > 0 ? 1.0 : -1.0, 0}
                                            : Vec2{0, body.y > 0 ? 1.0 : -1.0};
    const double dash[] = {1.2, 0.8};
    cairo_set_dash(cr, dash, 2, 0);
    stroke_line(cr, q, q + (kArrowMm * 0.9) * axis, kThinLineMm);
    cairo_set_dash(cr, nullptr, 0, 0);
    double a0 = std::atan2(axis.y, axis.x), a1 = std::atan2(body.y, body.x);
    if (std::remainder(a1 - a0, 2 * std::numbers::pi) < 0) std::swap(a0, a1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, q.x, q.y, kAngleRadiusMm, a0, a1 < a0 ? a1 + 2 * std::numbers::pi : a1);
    cairo_set_line_width(cr, kThinLineMm);
    cairo_stroke(cr);
    f.taken.add_line(q, q + (kArrowMm * 0.9) * axis, 0.5);
    // Inside the angle beyond its arc, else outside either of its lines.
    const Vec2 mid = unit(axis + body);
    const Vec2 out_axis = unit(axis - body), out_body = unit(body - axis);
    PendingLabel l{{format_number(force.incline_deg, 1) + "°", "", ""}, q, {}, 0, {}};
    for (double r : {kAngleRadiusMm + 4.0, kAngleRadiusMm + 6.0, kAngleRadiusMm + 8.0})
        l.centres.push_back(q + r * mid);
    for (double r : {kAngleRadiusMm * 0.8, kAngleRadiusMm + 2.5}) {
        l.centres.push_back(q + r * unit(axis + 0.5 * out_axis));
        l.centres.push_back(q + r * unit(body + 0.5 * out_body));
    }
    return l;
}

// A point of the body's outline where the couple's circle covers least.
Vec2 couple_place(Figure& f, const SheetCouple& c) {
    const SheetBody& body = f.model.bodies.at(static_cast<std::size_t>(c.body - 1));
    double best_cost = 1e18;
    Vec2 best = f.page(body.outline.front().a);
    for (const SheetSegment& s : body.outline) {
        const Vec2 a = f.page(s.a), b = f.page(s.b);
        const double len = length(b - a);
        for (double t = 0.125; t <= 0.875; t += 0.0625) {
            const Vec2 p = a + t * (b - a);
            if (len * std::min(t, 1 - t) < kCoupleRadiusMm + 2) continue;
            // The body's own line through the centre is always there: one hit.
            const double cost = f.taken.disc_cost(p, kCoupleRadiusMm + 1.2) + 0.1 * std::fabs(t - 0.5);
            if (cost < best_cost) {
                best_cost = cost;
                best = p;
            }
        }
    }
    return best;
}

PendingLabel draw_couple(Figure& f, const SheetCouple& c) {
    cairo_t* cr = f.canvas.cr;
    const Vec2 p = couple_place(f, c);
    const double r = kCoupleRadiusMm;
    // Three quarters of a circle, open at the top, so that neither end lies on a line of the
    // body; the head at the end the couple turns toward: counter-clockwise on the page for a
    // positive moment.
    const double start = -std::numbers::pi / 4, end = start + 1.5 * std::numbers::pi;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.x, p.y, r, start, end);
    cairo_set_line_width(cr, kForceLineMm);
    cairo_stroke(cr);
    const bool ccw = c.moment > 0;
    // On the page (y down) a growing angle turns clockwise.
    const double head = ccw ? start : end;
    const Vec2 at{p.x + r * std::cos(head), p.y + r * std::sin(head)};
    const Vec2 tangent = ccw ? Vec2{std::sin(head), -std::cos(head)} : Vec2{-std::sin(head), std::cos(head)};
    arrowhead(cr, at + 0.6 * tangent, tangent, kHeadMm, kHeadWidthMm);
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.x, p.y, 0.5, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    f.taken.add_box({p.x - r - 1, p.y - r - 1, p.x + r + 1, p.y + r + 1});
    return {{"M", "", " = " + format_number(std::fabs(c.moment)) + " кН·м"}, p,
            {{1, -1}, {1, 0}, {1, 1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}}, r + 1.2, {}};
}

}  // namespace

std::vector<PendingLabel> draw_loads(Figure& f) {
    std::vector<PendingLabel> labels, names;
    // Every point of application is kept free of the other arrows and of the couples.
    for (const SheetForce& force : f.model.forces) f.taken.add_disc(f.page(force.at), kPointKeepMm);
    for (const SheetForce& force : f.model.forces) {
        const Arrow a = place_arrow(f, force);
        draw_arrow(f.canvas.cr, a, f.page(force.at));
        f.taken.add_line(a.tail, a.tip, 0.7);
        const Vec2 q = f.page(force.at);
        const Vec2 far = a.tip == q ? a.tail : a.tip;
        const Vec2 d = unit(a.tip - a.tail), n = perpendicular(d);
        const std::string value = " = " + format_number(force.magnitude) + " кН";
        const Label name{"F", std::to_string(force.number), value};
        if (along_a_body(f, force))  // beside its head, the only part that shows
            names.push_back({name, q - kHeadMm * d, {n, -n, n - d, -n - d}, 1.5, {}});
        else
            names.push_back({name, far, {unit(far - q), n, -n, unit(far - q) + n, unit(far - q) - n}, 1.2, {}});
        // An angle has the least room, so its label goes first.
        if (force.incline_deg > 0) labels.push_back(angle_mark(f, force, a, q));
    }
    for (const SheetCouple& c : f.model.couples) names.push_back(draw_couple(f, c));
    labels.insert(labels.end(), names.begin(), names.end());
    return labels;
}

}  // namespace q4
