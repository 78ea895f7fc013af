#pragma once
// The space already taken on a figure, so that the symbols, arrows and labels placed later
// go where they cover nothing: lines with a half-width, and boxes (page mm).

#include <vector>

#include "teacher/sheets/page_frame.hpp"
#include "teacher/sheets/vec2.hpp"

namespace q4 {

class Clearance {
public:
    explicit Clearance(PageBox frame) : frame_(frame) {}

    void add_line(Vec2 a, Vec2 b, double half_width);
    void add_disc(Vec2 centre, double radius) { add_line(centre, centre, radius); }
    void add_box(PageBox box);

    // 0 when the shape covers nothing taken and stays inside the frame; otherwise it grows
    // with every thing it covers and with how far it reaches into it.
    double box_cost(PageBox box) const;
    double line_cost(Vec2 a, Vec2 b, double half_width) const;
    double disc_cost(Vec2 centre, double radius) const { return line_cost(centre, centre, radius); }

private:
    struct Line {
        Vec2 a, b;
        double half_width;
    };
    PageBox frame_;
    std::vector<Line> lines_;
    std::vector<PageBox> boxes_;
};

// The distance between a segment and a box (0 when they meet).
double distance_segment_box(Vec2 a, Vec2 b, PageBox box);

// A box of the given size whose anchor point `align` (0..1 across, 0..1 down) is at p.
PageBox box_at(Vec2 p, double width, double height, double align_x, double align_y);

}  // namespace q4
