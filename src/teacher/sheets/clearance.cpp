/*
 * Measures how badly a box or a line would collide with what is already on a page. add_line and
 * add_box record what is there, and box_cost and line_cost add up a penalty for each hit without
 * recording the candidate. A cost of 0 means no hit, so candidates can be compared by it, and the
 * chosen one must then be added by the caller.
 */
#include "teacher/sheets/clearance.hpp"

#include <algorithm>
#include <cmath>

namespace q4 {

namespace {

// They cross when the ends of each lie on different sides of the other. Overlapping segments on
// one line give false here, but their end distances are 0.
bool segments_cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const double d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const double d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

double segment_distance(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    if (segments_cross(a, b, c, d)) return 0;
    // Segments that do not cross are nearest at an end of one of them, so four distances are
    // enough.
    return std::min({distance_to_segment(a, c, d), distance_to_segment(b, c, d),
                     distance_to_segment(c, a, b), distance_to_segment(d, a, b)});
}

double overlap_area(PageBox p, PageBox q) {
    const double w = std::min(p.right, q.right) - std::max(p.left, q.left);
    const double h = std::min(p.bottom, q.bottom) - std::max(p.top, q.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// A hit costs at least one unit, so that two small hits weigh more than one.
constexpr double kHit = 1;

}  // namespace

double distance_segment_box(Vec2 a, Vec2 b, PageBox box) {
    if (box.contains(a) || box.contains(b)) return 0;
    const Vec2 c[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                       {box.left, box.bottom}};
    double best = 1e9;
    // A segment that passes through the box with both ends outside crosses an edge and gives 0.
    // The % 4 closes the outline.
    for (int i = 0; i < 4; ++i) best = std::min(best, segment_distance(a, b, c[i], c[(i + 1) % 4]));
    return best;
}

// An alignment of 0 puts p at the left or top, 1 at the right or bottom. With p.x 50, width 20 and
// 0.5 the box runs from 40 to 60.
PageBox box_at(Vec2 p, double width, double height, double align_x, double align_y) {
    const double left = p.x - align_x * width, top = p.y - align_y * height;
    return {left, top, left + width, top + height};
}

void Clearance::add_line(Vec2 a, Vec2 b, double half_width) { lines_.push_back({a, b, half_width}); }

void Clearance::add_box(PageBox box) { boxes_.push_back(box); }

double Clearance::box_cost(PageBox box) const {
    double cost = 0;
    // The largest overhang on any side, or 0 when inside; an overhang of 3 costs 4.
    const double outside = std::max({frame_.left - box.left, box.right - frame_.right,
                                     frame_.top - box.top, box.bottom - frame_.bottom, 0.0});
    if (outside > 0) cost += kHit + outside;
    for (const Line& l : lines_) {
        const double d = distance_segment_box(l.a, l.b, box);
        if (d < l.half_width) cost += kHit + (l.half_width - d);
    }
    for (const PageBox& b : boxes_) {
        const double a = overlap_area(box, b);
        if (a > 0) cost += kHit + a;
    }
    return cost;
}

double Clearance::line_cost(Vec2 a, Vec2 b, double half_width) const {
    double cost = 0;
    // Costs 1 however far out, and once even for both ends.
    if (!frame_.contains(a) || !frame_.contains(b)) cost += kHit;
    for (const Line& l : lines_) {
        const double d = segment_distance(a, b, l.a, l.b);
        // Both half widths count: 1 and 0.5 at a distance of 1 overlap by 0.5 and cost 1.5.
        if (d < l.half_width + half_width) cost += kHit + (l.half_width + half_width - d);
    }
    for (const PageBox& box : boxes_) {
        const double d = distance_segment_box(a, b, box);
        if (d < half_width) cost += kHit + (half_width - d);
    }
    return cost;
}

}  // namespace q4
