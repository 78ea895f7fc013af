#include "platform/web/graphics_mirror.hpp"

#include "platform/palette.hpp"
#include "platform/raster.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

// The dots and blocks the character pictures draw lines with: nothing to read.
bool drawing_character(char32_t c) {
    return (c >= 0x2500 && c <= 0x259F) || (c >= 0x2800 && c <= 0x28FF) ||
           (c >= 0x1FB00 && c <= 0x1FBFF);
}

bool red(int colour) { return colour == colour::kRed || colour == colour::kLightRed; }

}  // namespace

MirrorScreen graphics_mirror(RasterCells& cells, const std::vector<std::uint8_t>& page) {
    IndexedImage image(Raster::kWidth, Raster::kHeight);
    image.px = page;
    const CellGrid grid = cells.convert(image);
    MirrorScreen out;
    for (int row = 0; row < CellGrid::kRows; ++row) {
        std::u32string line;
        for (int col = 0; col < CellGrid::kCols; ++col) {
            const TermCell& c = grid.at(col, row);
            const bool text = c.ch != U' ' && !drawing_character(c.ch);
            line += text ? c.ch : U' ';
            out.attrs += (text && red(c.fg)) || red(c.bg) ? "4f" : "0f";
        }
        out.rows += utf8_encode(line) + "\n";
        out.attrs += "\n";
    }
    return out;
}

}  // namespace q4
