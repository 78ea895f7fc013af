/*
 * Sets up the state shared by the parts of one figure and draws its outlines and labels. The
 * constructor derives both the model-to-page map and the taken space from the same box, so
 * positions and costs share the same page millimetres. Outlines are stroked and entered in the
 * taken space; letters and pending labels then pick their places against it and enter their own
 * boxes. Whatever a label must avoid therefore has to be entered before that label is placed.
 */
#include "teacher/sheets/figure.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace q4 {

namespace {

constexpr double kRoomMm = 20;       // around the construction, for supports and arrows
constexpr double kMaxScale = 16;     // mm per metre
constexpr double kLetterSizeMm = 4.0;

}  // namespace

Figure::Figure(SheetCanvas& c, const SheetModel& m, PageBox box)
    : canvas(c), model(m), map(model_bounds(m), box, kRoomMm, kMaxScale), taken(box) {}

std::vector<Vec2> Figure::page_directions(int body, Vec2 model_point) const {
    std::vector<Vec2> out;
    for (Vec2 d : outline_directions(model, body, model_point)) out.push_back(ModelToPage::direction(d));
    return out;
}

std::vector<Vec2> Figure::page_directions(Vec2 model_point) const {
    std::vector<Vec2> out;
    for (int body = 1; body <= 3; ++body)
        for (Vec2 d : page_directions(body, model_point)) out.push_back(d);
    return out;
}

void draw_bodies(Figure& f) {
    cairo_t* cr = f.canvas.cr;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const SheetBody& b : f.model.bodies)
        for (const SheetSegment& s : b.outline) {
            stroke_line(cr, f.page(s.a), f.page(s.b), kBodyLineMm);
            // Entered 0.6 mm wider on either side than it is drawn, so that labels keep a small
            // gap from the line.
            f.taken.add_line(f.page(s.a), f.page(s.b), kBodyLineMm / 2 + 0.6);
        }
    // Cap and join stay set in the cairo context, so they return to cairo's defaults for the parts
    // drawn next.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
}

void draw_letters(Figure& f) {
    const TextStyle style{kLetterSizeMm, false, 0};
    for (const SheetPoint& p : f.model.points) {
        // The eight directions around the point, those farthest from its lines first.
        const std::vector<Vec2> lines = f.page_directions(p.at);
        std::vector<std::pair<double, Vec2>> ranked;
        for (int k = 0; k < 8; ++k) {
            const double a = std::numbers::pi / 4 * k - std::numbers::pi / 4;  // up-right first
            const Vec2 d{std::cos(a), std::sin(a)};
            double nearest = 1;
            // 0 along a line, capped at 1 from a right angle onward, so all such directions tie
            // and k decides. With one line to the right, down (k = 3) comes first at -0.997,
            // up-right gets -0.293 and right comes last at 0.001.
            for (Vec2 l : lines) nearest = std::min(nearest, 1 - dot(d, l));
            ranked.push_back({-nearest + 0.001 * k, d});
        }
        std::sort(ranked.begin(), ranked.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Vec2> dirs;
        for (const auto& r : ranked) dirs.push_back(r.second);
        place_label(f.canvas, f.taken, {std::string(1, p.letter), "", ""}, style, f.page(p.at), dirs, 1.4);
    }
}

void draw_pending_labels(Figure& f, const std::vector<PendingLabel>& labels) {
    const TextStyle style{3.3, false, 0};
    // Each label placed takes its space, so earlier entries in the list get the better places.
    for (const PendingLabel& l : labels) {
        if (l.centres.empty())
            place_label(f.canvas, f.taken, l.text, style, l.anchor, l.directions, l.gap);
        else
            place_label_at(f.canvas, f.taken, l.text, style, l.centres);
    }
}

}  // namespace q4
