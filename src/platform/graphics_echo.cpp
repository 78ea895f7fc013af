#include "platform/graphics_echo.hpp"

#include "platform/text_screen.hpp"

#include <algorithm>

namespace q4 {

GraphicsEcho::GraphicsEcho(Raster& raster, int col, int row, std::uint8_t attr)
    : raster_(raster), page_(raster.visible_page()), col_(col), row_(row), fg_(attr & 15),
      bg_((attr >> 4) & 7), band_top_(std::clamp((row - 1) * 8, 0, Raster::kHeight)) {
    const auto& page = raster.page(page_);
    saved_.assign(page.begin() + band_top_ * Raster::kWidth, page.end());
}

GraphicsEcho::~GraphicsEcho() { raster_.replace_rows(page_, band_top_, saved_); }

void GraphicsEcho::show(const std::u32string& line) {
    raster_.replace_rows(page_, band_top_, saved_);
    int col = col_, row = row_;
    for (char32_t c : line) {
        if (col > TextScreen::kCols) {
            col = 1;
            ++row;
        }
        if (row > TextScreen::kRows) break;
        raster_.put_glyph(page_, (col - 1) * 8, (row - 1) * 8, c, fg_, bg_);
        ++col;
    }
}

}  // namespace q4
