#include "platform/text_screen.hpp"

#include <algorithm>

#include <cstdio>
#include <stdexcept>

#include "platform/utf8.hpp"

namespace q4 {

TextScreen::TextScreen() { cells_.fill(Cell{}); }

void TextScreen::window(int x1, int y1, int x2, int y2) {
    // A rectangle that does not fit the screen is ignored, as the console always did.
    if (x1 < 1 || y1 < 1 || x2 > kCols || y2 > kRows || x1 > x2 || y1 > y2) return;
    wx1_ = x1;
    wy1_ = y1;
    wx2_ = x2;
    wy2_ = y2;
    cx_ = 1;
    cy_ = 1;
}

void TextScreen::clear_window() {
    if (unseen_) return;
    // Row by row, without a bounds check per cell (the window lies on the screen): every
    // screen of the dialogue starts with a clear.
    for (int r = wy1_; r <= wy2_; ++r) {
        const auto row = cells_.begin() + (r - 1) * kCols;
        std::fill(row + (wx1_ - 1), row + wx2_, Cell{U' ', attr_});
    }
    cx_ = 1;
    cy_ = 1;
}

void TextScreen::go_to(int x, int y) {
    if (x < 1 || y < 1 || x > window_width() || y > window_height()) return;
    cx_ = x;
    cy_ = y;
}

void TextScreen::set_text_foreground(int c) {
    attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (c & 0x0F) | ((c & 0x10) ? 0x80 : 0));
}

void TextScreen::set_text_background(int c) {
    attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((c & 0x07) << 4));
}

void TextScreen::scroll_up() {
    for (int r = wy1_; r < wy2_; ++r)
        for (int c = wx1_; c <= wx2_; ++c) cell(c, r) = cell(c, r + 1);
    for (int c = wx1_; c <= wx2_; ++c) cell(c, wy2_) = Cell{U' ', attr_};
}

void TextScreen::advance() {
    if (++cx_ > window_width()) {
        cx_ = 1;
        if (++cy_ > window_height()) {
            scroll_up();
            cy_ = window_height();
        }
    }
}

void TextScreen::write_char(char32_t c) {
    if (unseen_) return;
    if (c == U'\n') {
        new_line();
        return;
    }
    cell(cursor_col(), cursor_row()) = Cell{c, attr_};
    advance();
}

void TextScreen::write_text(std::string_view utf8) {
    if (unseen_) return;
    for (char32_t c : utf8_decode(utf8)) write_char(c);
}

void TextScreen::new_line() {
    if (unseen_) return;
    cx_ = 1;
    if (++cy_ > window_height()) {
        scroll_up();
        cy_ = window_height();
    }
}

void TextScreen::write_int(long n) {
    if (!unseen_) write_text(std::to_string(n));
}

void TextScreen::write_real(double x, int width, int decimals) {
    if (unseen_) return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, x);
    write_text(buf);
}

void TextScreen::clear_to_eol() {
    if (unseen_) return;
    for (int c = cursor_col(); c <= wx2_; ++c) cell(c, cursor_row()) = Cell{U' ', attr_};
}

void TextScreen::erase_back() {
    if (unseen_) return;
    if (cx_ > 1) {
        --cx_;
    } else if (cy_ > 1) {
        --cy_;
        cx_ = window_width();
    } else {
        return;
    }
    cell(cursor_col(), cursor_row()) = Cell{U' ', attr_};
}

const Cell& TextScreen::cell(int col, int row) const {
    if (col < 1 || col > kCols || row < 1 || row > kRows)
        throw std::out_of_range("text cell outside the screen");
    return cells_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))];
}

Cell& TextScreen::cell(int col, int row) {
    return const_cast<Cell&>(static_cast<const TextScreen&>(*this).cell(col, row));
}

std::string TextScreen::row_text(int row) const { return text_at(1, row, kCols); }

std::string TextScreen::text_at(int col, int row, int len) const {
    std::u32string s;
    for (int c = col; c < col + len && c <= kCols; ++c) s += cell(c, row).ch;
    return utf8_encode(s);
}

std::string TextScreen::text() const {
    std::string out;
    for (int r = 1; r <= kRows; ++r) out += row_text(r) + "\n";
    return out;
}

}  // namespace q4
