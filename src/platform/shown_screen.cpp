#include "platform/shown_screen.hpp"

namespace q4 {

ShownScreen::ShownScreen() : page(static_cast<std::size_t>(Raster::kWidth * Raster::kHeight), 0) {
    text.set_attr(0x07);
    text.clear_window();
}

void ShownScreen::take_text(const TextScreen& screen, bool input_cursor) {
    showing_text = true;
    text = screen;
    if (input_cursor)
        cursor = TextCursor{screen.cursor_col(), screen.cursor_row()};
    else
        cursor.reset();
}

void ShownScreen::take_raster(const Raster& raster) {
    showing_text = false;
    cursor.reset();
    const auto& shown = raster.page(raster.visible_page());
    const auto bg = static_cast<std::uint8_t>(raster.background());
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = shown[i] == 0 ? bg : shown[i];
}

bool ShownScreen::anything_blinks() const {
    return showing_text && (cursor.has_value() || has_blinking(text));
}

}  // namespace q4
