#include "graphics/axes.hpp"

#include <string>

#include "dialogue/answer_letters.hpp"
#include "graphics/page_frame.hpp"
#include "graphics/placement.hpp"
#include "graphics/symbols.hpp"
#include "platform/palette.hpp"

namespace q4 {

namespace {

using colour::kWhite;
using colour::kBlue;
using colour::kRed;

constexpr PixelPoint kSlanted{320, 130};

void axis_symbol(Raster& r, int code, PixelPoint at, int length) {
    draw_reaction_symbol(r, code, at.x, at.y, length, 0, 0, kWhite, 150, 30, 24, '+', "x", "y",
                         "M");
}

}  // namespace

void draw_axis_frame(Raster& r) {
    draw_page_cells(r,
                    {{0, 64, 640, 64}, {160, 0, 160, 190}, {320, 0, 320, 64}, {480, 0, 480, 190}});
    draw_key_boxes(r, {{0, 320, 3, 60, "Выбор осей:  y Enter"},
                       {320, 640, 5, 380, "Отметить оси:  Enter"}});
}

void fill_axis_cell(Raster& r, int k) {
    static constexpr PixelPoint kSeeds[5] = {{5, 32}, {165, 32}, {330, 32}, {490, 32}, {320, 180}};
    if (k < 1 || k > kAxisPictures) return;
    const PixelPoint s = kSeeds[k - 1];
    r.flood_fill(s.x, s.y, kWhite);
    // Between the two slanted axes the arc of angle B closes off a region of its own.
    if (k == 5) r.flood_fill(320, 125, kWhite);
}

void draw_axis_pictures(Raster& r, int k) {
    if (r.unseen()) return;  // composed for no one: a scripted run that records nothing
    draw_axis_frame(r);
    for (int i = 0; i < 4; ++i) axis_symbol(r, 6 + i, cell_centre(i), 26);
    axis_symbol(r, 29, kSlanted, 52);

    draw_angle_mark(r, kSlanted.x, kSlanted.y, 45, 60, 25, 70);
    r.text_at(382, 116, "A");
    draw_angle_mark(r, kSlanted.x, kSlanted.y, 135, 80, -80, 0);
    r.text_at(356, 89, "B");
    r.set_line(LineStyle::Dashed, 1);
    r.line(kSlanted.x, kSlanted.y, 422, kSlanted.y);
    r.set_line(LineStyle::Solid, 1);

    r.set_fill(kRed);
    fill_axis_cell(r, k);
}

int choose_axis_picture(Run& run) {
    Console& c = run.console;
    Raster& r = c.raster();
    c.graphics_open();
    int k = 1;
    for (;;) {
        draw_axis_pictures(r, k);
        // The page is drawn over, not cleared: the cell marked before is turned back.
        r.set_line(LineStyle::Solid, 1);
        r.set_fill(kBlue);
        fill_axis_cell(r, k == 1 ? kAxisPictures : k - 1);
        const std::string line = c.read_line();
        run.text().go_to(1, 1);
        if (answer_is(line, 'y')) break;
        k = k % kAxisPictures + 1;
    }
    c.graphics_close();
    return k;
}

}  // namespace q4
