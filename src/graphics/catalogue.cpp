#include "graphics/catalogue.hpp"

#include <optional>

#include "graphics/page_frame.hpp"
#include "graphics/placement.hpp"
#include "graphics/symbols.hpp"
#include "platform/palette.hpp"

namespace q4 {

namespace {

using colour::kWhite;
using colour::kBlue;
constexpr int kArcStart = 150, kArcEnd = 30, kArcRadius = 24;

void catalogue_symbol(Raster& r, int code, int x, int y, int length) {
    draw_reaction_symbol(r, code, x, y, length, 0, 0, kWhite, kArcStart, kArcEnd, kArcRadius,
                         '+', "Rx", "Ry", "M");
}

// The pictures of the grid, row by row from cell first_cell (0..11) on, codes counting
// up from first_code.
void grid_pictures(Raster& r, int first_code, int first_cell) {
    int code = first_code;
    for (int cell = first_cell; cell < 12; ++cell) {
        const PixelPoint c = cell_centre(cell);
        catalogue_symbol(r, code++, c.x, c.y, 26);
    }
}

struct FreePicture {
    int code;
    PixelPoint centre;
    int length;
    int reference;   // length of the dashed reference direction
    int radius_a;    // radius of the arc of angle A
    PixelPoint letter_a;
    std::optional<PixelPoint> letter_b;  // pictures with a second free force
};

constexpr FreePicture kFreePictures[] = {
    {26, {80, 96}, 35, 65, 50, {133, 84}, std::nullopt},
    {27, {80, 158}, 35, 65, 50, {133, 146}, std::nullopt},
    {28, {278, 47}, 52, 102, 60, {340, 33}, std::nullopt},
    {29, {524, 47}, 52, 102, 60, {586, 33}, PixelPoint{560, 6}},
    {30, {278, 141}, 52, 102, 60, {340, 127}, PixelPoint{314, 100}},
    {31, {524, 141}, 52, 102, 60, {586, 127}, PixelPoint{560, 100}},
};

void free_picture(Raster& r, const FreePicture& p) {
    const PixelPoint c = p.centre;
    catalogue_symbol(r, p.code, c.x, c.y, p.length);
    r.set_color(kWhite);
    r.set_line(LineStyle::Dashed, 1);
    r.line(c.x, c.y, c.x + p.reference, c.y);
    r.set_line(LineStyle::Solid, 1);
    draw_angle_mark(r, c.x, c.y, 45, p.radius_a, 25, 70);
    r.text_at(p.letter_a.x, p.letter_a.y, "A");
    if (p.letter_b) {
        draw_angle_mark(r, c.x, c.y, 135, 80, -80, 0);
        r.text_at(p.letter_b->x, p.letter_b->y, "B");
    }
}

struct FillPoints {
    PixelPoint first;
    std::optional<PixelPoint> second;
};

FillPoints fill_points(int page, int position) {
    if (page == 3) {
        static constexpr FillPoints kPage3[7] = {
            {{10, 10}, PixelPoint{77, 35}},   {{10, 75}, std::nullopt},
            {{10, 137}, std::nullopt},        {{170, 10}, std::nullopt},
            {{420, 10}, PixelPoint{524, 44}}, {{170, 180}, PixelPoint{278, 138}},
            {{420, 180}, PixelPoint{524, 138}},
        };
        return kPage3[position - 1];
    }
    const int row = (position - 1) / 4, col = (position - 1) % 4;
    FillPoints f{{160 * col + 3, 60 * (row + 1)}, std::nullopt};
    // Pictures whose arrows and arc close off a corner of their own background.
    if (page == 2) {
        if (position == 7) f.second = PixelPoint{403, 99};
        if (position == 9) f.second = PixelPoint{77, 161};
        if (position == 11) f.second = PixelPoint{403, 161};
    }
    return f;
}

}  // namespace

int pictures_on_page(int page) { return page == 3 ? 7 : 12; }

void draw_key_panel(Raster& r) {
    draw_page_cells(r, {{0, 64, 640, 64},
                        {0, 127, 640, 127},
                        {160, 0, 160, 190},
                        {320, 0, 320, 190},
                        {480, 0, 480, 190}});
    draw_key_boxes(r, {
                          {0, 133, 7, 5, "Помощь: s Enter"},
                          {129, 237, 3, 133, "Поиск: Enter"},
                          {234, 381, 5, 237, "Отметить: y Enter"},
                          {377, 517, 2, 381, "Возврат: r Enter"},
                          {513, 640, 6, 517, "Выход: n Enter"},
                      });
}

void draw_picture_page(Raster& r, int page) {
    if (r.unseen()) return;  // composed for no one: a scripted run that records nothing
    draw_key_panel(r);
    switch (page) {
        case 1:
            r.set_color(kWhite);
            r.text_at(29, 20, "Р Е А К Ц И И");
            r.text_at(62, 35, "Н Е Т");
            grid_pictures(r, 2, 1);
            break;
        case 2:
            grid_pictures(r, 13, 0);
            break;
        case 3:
            // The three right columns make room for four large cells.
            r.set_fill(kBlue);
            r.bar(162, 2, 637, 188);
            r.set_line(LineStyle::Solid, 3);
            r.line(396, 0, 396, 190);
            r.line(160, 95, 639, 95);
            r.set_line(LineStyle::Solid, 1);
            catalogue_symbol(r, 25, 80, 32, 26);
            for (const FreePicture& p : kFreePictures) free_picture(r, p);
            break;
        default:
            break;
    }
}

void highlight_picture(Raster& r, int page, int position, int colour) {
    if (page < 1 || page > kCataloguePages || position < 1 || position > pictures_on_page(page))
        return;
    const FillPoints f = fill_points(page, position);
    r.set_fill(colour);
    r.flood_fill(f.first.x, f.first.y, kWhite);
    if (f.second) r.flood_fill(f.second->x, f.second->y, kWhite);
}

}  // namespace q4
