#pragma once
// The character cells a terminal frame is made of: 80x25 from the text screen, or as many
// as the terminal gives the graphics page drawn with characters.

#include <cstddef>
#include <cstdint>
#include <vector>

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
    // The text screen's size, which is also the smallest terminal the program runs in.
    static constexpr int kCols = TextScreen::kCols;
    static constexpr int kRows = TextScreen::kRows;

    CellGrid() : CellGrid(kCols, kRows) {}
    // cols, rows >= 1; every cell blank, light grey on black.
    CellGrid(int cols, int rows)
        : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols) * rows) {}

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // 0-based column and row, inside the grid.
    TermCell& at(int col, int row) { return cells_[index(col, row)]; }
    const TermCell& at(int col, int row) const { return cells_[index(col, row)]; }
    bool operator==(const CellGrid&) const = default;

private:
    std::size_t index(int col, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(col);
    }

    int cols_;
    int rows_;
    std::vector<TermCell> cells_;
};

// The text screen as terminal cells: attribute bits 0..3 foreground, 4..6 background,
// 7 blinking.
CellGrid cells_from_text(const TextScreen& screen);

// A character the terminal shows in exactly one cell: anything that would take two cells,
// none, or act as a control becomes U+FFFD, so that one odd character typed or stored
// cannot shift the rest of a row.
char32_t single_width(char32_t c);

}  // namespace q4
