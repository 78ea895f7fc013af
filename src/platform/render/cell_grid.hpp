#pragma once
// The 80x25 character cells a terminal frame is made of, whether they come from the text
// screen or from the graphics page drawn with characters.

#include <array>
#include <cstdint>

#include "platform/text_screen.hpp"

namespace q4 {

struct TermCell {
    char32_t ch = U' ';
    std::uint8_t fg = 7;  // 0..15
    std::uint8_t bg = 0;  // 0..15 (the text screen uses 0..7 only)
    bool blink = false;
    bool operator==(const TermCell&) const = default;
};

class CellGrid {
public:
    static constexpr int kCols = TextScreen::kCols;
    static constexpr int kRows = TextScreen::kRows;

    // 0-based column and row.
    TermCell& at(int col, int row) { return cells_[static_cast<std::size_t>(row * kCols + col)]; }
    const TermCell& at(int col, int row) const {
        return cells_[static_cast<std::size_t>(row * kCols + col)];
    }
    bool operator==(const CellGrid&) const = default;

private:
    std::array<TermCell, static_cast<std::size_t>(kCols * kRows)> cells_{};
};

// The text screen as terminal cells: attribute bits 0..3 foreground, 4..6 background,
// 7 blinking.
CellGrid cells_from_text(const TextScreen& screen);

// A character the terminal shows in exactly one cell: anything that would take two cells,
// none, or act as a control becomes U+FFFD, so that one odd character typed or stored
// cannot shift the rest of a row.
char32_t single_width(char32_t c);

}  // namespace q4
