/*
 * Shared pieces of the support symbols: broken lines, hatched ground, filled rectangles, and the
 * choice of the side a symbol is drawn on. Gaps are measured as distances along a line from its
 * first point; crossings computes them, and line_with_gaps and hatched_ground leave them open.
 * side_box gives the area a symbol would take, which free_side uses to weigh the candidate sides.
 * Lengths are in millimetres on the page, where y grows downward.
 */
#include "teacher/sheets/symbol_parts.hpp"

#include <algorithm>
#include <cmath>

namespace q4 {

namespace {

constexpr double kHatchStepMm = 1.2;
constexpr double kHatchLengthMm = 1.6;

bool in_gap(double t, const std::vector<Gap>& gaps) {
    return std::any_of(gaps.begin(), gaps.end(),
                       [t](const Gap& g) { return std::fabs(t - g.at) < g.half; });
}

}  // namespace

void line_with_gaps(cairo_t* cr, Vec2 a, Vec2 b, double width, const std::vector<Gap>& gaps) {
    const double len = length(b - a);
    const Vec2 d = unit(b - a);
    // Cut the line at the gaps' edges, keep the pieces outside them.
    std::vector<double> cuts{0, len};
    for (const Gap& g : gaps) {
        // Clamping keeps a gap that reaches past an end from lengthening the line; the empty
        // pieces this makes are skipped below.
        cuts.push_back(std::clamp(g.at - g.half, 0.0, len));
        cuts.push_back(std::clamp(g.at + g.half, 0.0, len));
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double mid = (cuts[i] + cuts[i + 1]) / 2;
        if (cuts[i + 1] - cuts[i] < 1e-6 || in_gap(mid, gaps)) continue;
        stroke_line(cr, a + cuts[i] * d, a + cuts[i + 1] * d, width);
    }
}

void hatched_ground(cairo_t* cr, Vec2 a, Vec2 b, Vec2 away) {
    hatched_ground(cr, a, b, away, {});
}

void hatched_ground(cairo_t* cr, Vec2 a, Vec2 b, Vec2 away, const std::vector<Gap>& gaps) {
    line_with_gaps(cr, a, b, kSymbolLineMm, gaps);
    const Vec2 d = unit(b - a), out = unit(away);
    const double len = length(b - a);
    // Strokes slanted at 45 degrees, all leaning the same way along the line.
    const Vec2 stroke = kHatchLengthMm * unit(out + d);
    // Starts half a step in and stops 0.2 mm short of the end, so that no stroke begins right at
    // the tip.
    for (double t = kHatchStepMm / 2; t < len - 0.2; t += kHatchStepMm) {
        if (in_gap(t, gaps)) continue;
        const Vec2 p = a + t * d;
        stroke_line(cr, p, p + stroke, kThinLineMm);
    }
}

// Finds where rays from `at` cross the segment a to b, as gaps for line_with_gaps. For unit
// directions den is the sine of the angle between ray and line.
std::vector<Gap> crossings(Vec2 at, const std::vector<Vec2>& directions, Vec2 a, Vec2 b, double half) {
    std::vector<Gap> out;
    const Vec2 along = unit(b - a);
    for (Vec2 d : directions) {
        // at + s*d meets a + t*along
        const double den = cross(d, along);
        // A ray parallel to the line has no single crossing, and the division below would fail.
        if (std::fabs(den) < 1e-9) continue;
        const double s = cross(a - at, along) / den;
        const double t = cross(a - at, d) / den;
        // s > 0 keeps only crossings ahead of the ray's start. A slanted ray needs a wider gap:
        // with half = 1.3 it is 1.3 at a right angle and 2.6 at 30 degrees, and the 0.3 floor
        // holds it to about 4.33.
        if (s > 0 && t > -half && t < length(b - a) + half)
            out.push_back({t, half / std::max(std::fabs(den), 0.3)});
    }
    return out;
}

void rectangle_around(cairo_t* cr, Vec2 p, Vec2 along, double half_long, double half_short, RectangleFill fill) {
    const Vec2 a = half_long * unit(along), b = half_short * perpendicular(unit(along));
    const Vec2 c[4] = {p - a - b, p + a - b, p + a + b, p - a + b};
    cairo_move_to(cr, c[0].x, c[0].y);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr, c[i].x, c[i].y);
    cairo_close_path(cr);
    const double grey = fill == RectangleFill::Block ? 0.6 : 1.0;
    cairo_set_source_rgb(cr, grey, grey, grey);
    // WhiteOnly clears what lies beneath and draws no outline; the other fills get a black edge.
    if (fill == RectangleFill::WhiteOnly) {
        cairo_fill(cr);
    } else {
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, kSymbolLineMm);
        cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
}

// The result is parallel to the page axes, so for a slanted u it is larger than the symbol's own
// rectangle.
PageBox side_box(Vec2 p, Vec2 u, double from, double depth, double half_width) {
    const Vec2 n = perpendicular(u);
    const Vec2 c[4] = {p + from * u + half_width * n, p + from * u - half_width * n,
                       p + depth * u + half_width * n, p + depth * u - half_width * n};
    PageBox b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (Vec2 q : c) {
        b.left = std::min(b.left, q.x);
        b.right = std::max(b.right, q.x);
        b.top = std::min(b.top, q.y);
        b.bottom = std::max(b.bottom, q.y);
    }
    return b;
}

// Returns the candidate of lowest cost as a unit vector. `candidates` must not be empty, and its
// order is the order of preference.
Vec2 free_side(const Figure& f, Vec2 at_model, const std::vector<Vec2>& candidates, double depth,
               double half_width) {
    const Vec2 p = f.page(at_model);
    const std::vector<Vec2> lines = f.page_directions(at_model);
    double best_cost = 1e18;
    Vec2 best = candidates.front();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Vec2 u = unit(candidates[i]);
        // Large enough to settle ties in favour of earlier candidates, small beside the 5 charged
        // for each body line within 50 degrees of the side.
        double cost = 0.01 * static_cast<double>(i);
        for (Vec2 d : lines)
            if (dot(u, d) > std::cos(50 * 3.14159265358979 / 180)) cost += 5;
        // The box starts 1.8 mm out from the point, so what is taken right at the point does not
        // count against a side.
        cost += f.taken.box_cost(side_box(p, u, 1.8, depth, half_width));
        if (cost < best_cost) {
            best_cost = cost;
            best = u;
        }
    }
    return best;
}

}  // namespace q4
