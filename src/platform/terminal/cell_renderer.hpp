#pragma once
// Turns successive cell grids into terminal output: only the cells that changed since the
// last frame are written, with the fewest cursor moves and colour changes we can manage,
// so that a typed character costs a few bytes and not a screen.

#include <optional>
#include <string>

#include "platform/render/cell_grid.hpp"

namespace q4 {

// How colours are sent: the 16 SGR colours of every terminal (whose exact shades are the
// terminal's), or 24-bit colour with the exact PC palette where the terminal announces it.
enum class ColourMode { Ansi16, Direct };

struct CursorAt {
    int col = 0;  // 0-based, in the grid
    int row = 0;
};

class CellRenderer {
public:
    explicit CellRenderer(ColourMode mode) : mode_(mode) {}

    // Where the grid's top-left cell lies on the terminal (0-based), and how wide the
    // terminal is: writing into its last column leaves the cursor in an unknown place.
    void set_geometry(int left, int top, int terminal_cols);
    // Nothing on the terminal can be trusted any more (it was cleared, resized, or had an
    // image drawn on it): the next frame writes every cell.
    void invalidate();
    // Someone else wrote to the terminal: colours, cursor position and visibility are
    // unknown, though the cells are still as we left them.
    void forget_terminal_state();

    // Appends the bytes that turn the previous frame into `next`, then shows the cursor
    // at `cursor` or hides it.
    void render(const CellGrid& next, const std::optional<CursorAt>& cursor, std::string& out);

    ColourMode colour_mode() const { return mode_; }

    // The SGR sequence that sets the colours and blinking of c from nothing known.
    static std::string full_sgr(const TermCell& c, ColourMode mode);

private:
    struct Pen {
        bool known = false;
        std::uint8_t fg = 0, bg = 0;
        bool blink = false;
    };
    struct Position {
        bool known = false;
        int col = 0, row = 0;  // terminal, 0-based
    };

    void move_to(int col, int row, Position& at, std::string& out) const;
    void put(const TermCell& c, Pen& pen, Position& at, std::string& out) const;
    void set_pen(const TermCell& c, Pen& pen, std::string& out) const;

    ColourMode mode_;
    int left_ = 0, top_ = 0, term_cols_ = CellGrid::kCols;
    CellGrid front_;
    bool front_valid_ = false;
    Pen pen_;
    Position at_;
    std::optional<bool> cursor_shown_;
};

}  // namespace q4
