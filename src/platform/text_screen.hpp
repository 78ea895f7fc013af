#pragma once
// The 80x25 colour text screen the whole dialogue is written on. Pure data: the front
// ends present it, the recorder writes it to frame files.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace q4 {

struct Cell {
    char32_t ch = U' ';
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

class TextScreen {
public:
    static constexpr int kCols = 80;
    static constexpr int kRows = 25;

    TextScreen();

    // A screen nobody will ever look at (a scripted run that records nothing): the
    // writes below keep neither the cells nor the cursor's advance, which is where a
    // scripted run would otherwise spend most of its time. The window, go_to and the
    // attribute still hold; nothing the dialogue decides may depend on what was written.
    void set_unseen() { unseen_ = true; }
    bool unseen() const { return unseen_; }

    // Window operations; coordinates count from 1, output is relative to the window.
    void window(int x1, int y1, int x2, int y2);
    void clear_window();
    void go_to(int x, int y);
    void set_attr(std::uint8_t a) { attr_ = a; }
    void set_text_foreground(int c);  // 0..15; 16..31 add blinking
    void set_text_background(int c);  // 0..7
    void write_text(std::string_view utf8);
    void write_char(char32_t c);
    void new_line();
    void write_int(long n);
    void write_real(double x, int width, int decimals);
    void clear_to_eol();
    // Moves the cursor one cell back (into the previous row of the window when at its
    // first column) and blanks that cell; used by the line editor's Backspace.
    void erase_back();

    std::uint8_t attr() const { return attr_; }
    // Cursor relative to the window, and absolute on the screen (1-based).
    int where_x() const { return cx_; }
    int where_y() const { return cy_; }
    int cursor_col() const { return wx1_ + cx_ - 1; }
    int cursor_row() const { return wy1_ + cy_ - 1; }
    int window_left() const { return wx1_; }
    int window_top() const { return wy1_; }
    int window_right() const { return wx2_; }
    int window_bottom() const { return wy2_; }
    int window_width() const { return wx2_ - wx1_ + 1; }
    int window_height() const { return wy2_ - wy1_ + 1; }

    // Absolute 1-based cell access.
    const Cell& cell(int col, int row) const;
    Cell& cell(int col, int row);
    // The text of one row (80 characters, UTF-8) and the whole screen as 25 such lines.
    std::string row_text(int row) const;
    std::string text() const;
    // Text of columns x..x+len-1 of a row (UTF-8), handy for tests.
    std::string text_at(int col, int row, int len) const;

private:
    void scroll_up();
    void advance();

    std::array<Cell, kCols * kRows> cells_;
    int wx1_ = 1, wy1_ = 1, wx2_ = kCols, wy2_ = kRows;
    int cx_ = 1, cy_ = 1;
    std::uint8_t attr_ = 0x07;
    bool unseen_ = false;
};

}  // namespace q4
