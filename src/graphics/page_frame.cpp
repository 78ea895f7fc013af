#include "graphics/page_frame.hpp"

#include "platform/palette.hpp"

namespace q4 {

PixelPoint cell_centre(int cell) {
    static constexpr int kCentreX[4] = {80, 240, 400, 560};
    static constexpr int kCentreY[3] = {32, 96, 158};
    return {kCentreX[cell % 4], kCentreY[cell / 4]};
}

void draw_page_cells(Raster& r, std::initializer_list<FrameLine> lines) {
    r.set_line(LineStyle::Solid, 3);
    r.set_background(colour::kBlue);
    r.set_color(colour::kWhite);
    for (const FrameLine& l : lines) r.line(l.x1, l.y1, l.x2, l.y2);
    r.rectangle(0, 0, 639, 190);
    r.set_line(LineStyle::Solid, 1);
}

void draw_key_boxes(Raster& r, std::initializer_list<KeyBox> boxes) {
    for (const KeyBox& k : boxes) {
        r.set_fill(k.colour);
        r.bar(k.x1, 190, k.x2, 200);
    }
    r.set_color(colour::kWhite);
    for (const KeyBox& k : boxes) r.text_at(k.text_x, 191, k.text);
}

}  // namespace q4
