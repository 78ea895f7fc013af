#include "graphics/reaction_schemes.hpp"

#include "graphics/geometry.hpp"
#include "graphics/placement.hpp"
#include "graphics/scheme_drawing.hpp"
#include "graphics/symbols.hpp"
#include "platform/palette.hpp"

namespace q4 {

namespace {

using colour::kBlue;
using colour::kYellow;
constexpr int kSchemeArrow = 13;
constexpr int kSchemeArc = 12;
constexpr int kHalfBlink = 500;

// Point `point` of item `item` as the schemes show it, in `color`.
void draw_scheme_point(Raster& r, const WorkingModel& m, int item, int point, int color) {
    const int s = m.ChosenSystem.at(item);
    const PixelPoint origin = place_origin(r, m, place_of_item(m, item));
    const PixelPoint p = point_pixel(m, origin, s, point);
    draw_point_reactions(r, m, m.PointPicture.at(s, point), item, point, kSchemeArrow, p.x, p.y,
                         kSchemeArc, color, " ", " ", " ");
}

}  // namespace

void draw_point_reactions(Raster& r, const WorkingModel& m, int code, int item, int point,
                          int length, int x, int y, int radius, int color,
                          std::string_view label_1, std::string_view label_2,
                          std::string_view label_3) {
    place_origin(r, m, place_of_item(m, item));
    r.set_background(kBlue);
    const int s = m.ChosenSystem.at(item);
    if (code >= 26 && code <= 31)
        draw_reaction_symbol(r, code, x, y, length, trunc_degrees(m.PointAngleA.at(s, point)),
                             trunc_degrees(m.PointAngleB.at(s, point)), color, 150, 30, radius,
                             '-', label_1, label_2, label_3);
    else
        draw_reaction_symbol(r, code, x, y, length, 0, 0, color, 150, 30, radius, '+', label_1,
                             label_2, label_3);
}

void draw_reaction_schemes(Raster& r, const WorkingModel& m, const PointColours& colors) {
    if (r.unseen()) return;  // composed for no one: a scripted run that records nothing
    draw_scheme_pages(r, m);
    for (int k = 1; k <= m.ProgressSystem; ++k) {
        const int s = m.ChosenSystem.at(k);
        const int last = k < m.ProgressSystem ? m.PointCount.at(s) : m.ProgressPoint;
        for (int p = 1; p <= last; ++p) draw_scheme_point(r, m, k, p, colors.at(s, p));
    }
}

void blink_points(Run& run, const PointColours& colors, int item_1, int point_1, int item_2,
                  int point_2) {
    Raster& r = run.raster();
    const WorkingModel& m = run.model;
    const int s1 = m.ChosenSystem.at(item_1);
    do {
        draw_scheme_point(r, m, item_1, point_1, colors.at(s1, point_1));
        if (item_2 != 0) draw_scheme_point(r, m, item_2, point_2, kYellow);
        run.console.delay(kHalfBlink);
        draw_scheme_point(r, m, item_1, point_1, kYellow);
        if (item_2 != 0)
            draw_scheme_point(r, m, item_2, point_2,
                              colors.at(m.ChosenSystem.at(item_2), point_2));
        run.console.delay(kHalfBlink);
    } while (!run.console.key_pressed());
}

void show_reaction_schemes(Run& run, const PointColours& colors, int item_1, int point_1,
                           int item_2, int point_2) {
    Console& c = run.console;
    draw_reaction_schemes(c.raster(), run.model, colors);
    c.set_visible_page(0);
    blink_points(run, colors, item_1, point_1, item_2, point_2);
    c.read_line();
    if (last_scheme_page(run.model) == 1) {
        c.set_visible_page(1);
        blink_points(run, colors, item_1, point_1, item_2, point_2);
        c.read_line();
    }
    c.graphics_close();
}

}  // namespace q4
