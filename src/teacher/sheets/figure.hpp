#pragma once
// The figure of a sheet while it is drawn: the canvas, the construction, its scale on the
// page and the space taken so far. The parts of the figure (grid, bodies, supports, loads,
// letters) are drawn by the functions below, in this order, each adding what it drew to
// the space taken so that the later ones go around it.

#include <vector>

#include "teacher/sheets/clearance.hpp"
#include "teacher/sheets/page_frame.hpp"
#include "teacher/sheets/sheet_canvas.hpp"
#include "teacher/sheets/sheet_model.hpp"

namespace q4 {

struct Figure {
    SheetCanvas& canvas;
    const SheetModel& model;
    ModelToPage map;
    Clearance taken;

    Figure(SheetCanvas& c, const SheetModel& m, PageBox box);
    Vec2 page(Vec2 model_point) const { return map(model_point); }
    // The directions (page) in which the outlines of every body leave a point.
    std::vector<Vec2> page_directions(Vec2 model_point) const;
    std::vector<Vec2> page_directions(int body, Vec2 model_point) const;
};

// A light grid every half metre, a darker one every metre, numbered along its left and
// bottom edges, and the axes x and y through the origin A.
void draw_grid(Figure& f);
// Every body as a thick line along its outline; cables as thin lines between their ends.
void draw_bodies(Figure& f);
// Every support and joint symbol (supports.cpp, joints.cpp).
void draw_supports(Figure& f);
void draw_ground_support(Figure& f, const SheetSupport& s);
void draw_joint(Figure& f, const SheetSupport& s);
// A label still to be put near its anchor, in the first of its directions that is free;
// or, when `centres` are given, centred on the first of them that is free.
struct PendingLabel {
    Label text;
    Vec2 anchor;
    std::vector<Vec2> directions;
    double gap = 1;
    std::vector<Vec2> centres;
};
// The given forces as arrows (with the angle of an inclined one) and the couples as
// curved arrows; returns their value labels, to be placed after the letters.
std::vector<PendingLabel> draw_loads(Figure& f);
// The letter of every point, where it covers least.
void draw_letters(Figure& f);
void draw_pending_labels(Figure& f, const std::vector<PendingLabel>& labels);

}  // namespace q4
