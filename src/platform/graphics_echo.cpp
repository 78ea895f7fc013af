#include "platform/graphics_echo.hpp"

#include "platform/text_screen.hpp"

#include <algorithm>

namespace q4 {

GraphicsEcho::GraphicsEcho(Raster& raster, int col, int row, std::uint8_t attr)
    : raster_(raster), page_(raster.visible_page()), col_(col), row_(row), fg_(attr & 15),
      bg_((attr >> 4) & 7), band_top_(std::clamp((row - 1) * 8, 0, Raster::kHeight)) {}

GraphicsEcho::~GraphicsEcho() { raster_.replace_rows(page_, band_top_, saved_); }

void GraphicsEcho::show(const std::u32string& line) {
    raster_.replace_rows(page_, band_top_, saved_);
    // The rows this line covers; those not kept yet are as the picture left them.
    const int last_row =
        std::min(TextScreen::kRows, row_ + (col_ - 1 + static_cast<int>(line.size()) - 1) /
                                                TextScreen::kCols);
    const std::size_t need = line.empty() ? 0
        : static_cast<std::size_t>(std::clamp(last_row * 8, band_top_, Raster::kHeight) - band_top_) *
              Raster::kWidth;
    if (need > saved_.size()) {
        const auto& page = raster_.page(page_);
        const auto from = page.begin() + band_top_ * Raster::kWidth;
        saved_.insert(saved_.end(), from + static_cast<std::ptrdiff_t>(saved_.size()),
                      from + static_cast<std::ptrdiff_t>(need));
    }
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
