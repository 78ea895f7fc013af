#include "platform/text_canvas.hpp"

#include <gtest/gtest.h>

#include "platform/font8x8.hpp"

namespace q4 {
namespace {

// The 8x8 pixels of a cell (1-based) as dots: 1 where the pixel has colour fg.
Glyph dots_of(const std::vector<std::uint8_t>& px, int col, int row, std::uint8_t fg) {
    Glyph g{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (px[static_cast<std::size_t>(((row - 1) * 8 + y) * 640 + (col - 1) * 8 + x)] == fg)
                g[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
    return g;
}

TEST(TextCanvas, DrawsEachCellWithTheFontInItsColours) {
    TextScreen s;
    s.set_attr(0x1E);
    s.clear_window();
    s.go_to(5, 3);
    s.write_text("Д");
    std::vector<std::uint8_t> px;
    draw_text_canvas(s, true, std::nullopt, px);
    ASSERT_EQ(px.size(), 640u * 200u);
    EXPECT_EQ(dots_of(px, 5, 3, 14), font_glyph(U'Д'));
    const Glyph& g = font_glyph(U'Д');
    Glyph inverse{};
    for (int y = 0; y < 8; ++y)
        inverse[static_cast<std::size_t>(y)] =
            static_cast<std::uint8_t>(~g[static_cast<std::size_t>(y)]);
    EXPECT_EQ(dots_of(px, 5, 3, 1), inverse);
    EXPECT_EQ(px[0], 1);
}

TEST(TextCanvas, BlinkingCellsDisappearInTheDarkPhaseAndTheCursorIsAnUnderline) {
    TextScreen s;
    s.set_attr(0x9E);
    s.write_text("E");
    s.set_attr(0x1E);
    s.write_text("n");
    EXPECT_TRUE(has_blinking(s));
    std::vector<std::uint8_t> px;
    draw_text_canvas(s, false, TextCursor{3, 1}, px);
    EXPECT_EQ(dots_of(px, 1, 1, 14), Glyph{});
    EXPECT_EQ(dots_of(px, 2, 1, 14), font_glyph(U'n'));
    EXPECT_EQ(dots_of(px, 3, 1, 7), Glyph{}) << "the cursor blinks with the text";

    draw_text_canvas(s, true, TextCursor{3, 1}, px);
    EXPECT_EQ(dots_of(px, 1, 1, 14), font_glyph(U'E'));
    EXPECT_EQ(dots_of(px, 3, 1, 7), (Glyph{0, 0, 0, 0, 0, 0, 0xFF, 0xFF}));

    TextScreen plain;
    EXPECT_FALSE(has_blinking(plain));
}

}  // namespace
}  // namespace q4
