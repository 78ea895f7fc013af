#include "platform/terminal/cell_renderer.hpp"

#include "platform/palette.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

// PC colour order (blue before red) to ANSI order (red before blue).
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void append_int(std::string& out, int n) { out += std::to_string(n); }

void colour_params(std::string& out, int colour, bool foreground, ColourMode mode) {
    if (mode == ColourMode::Direct) {
        const Rgb& c = kPalette[static_cast<std::size_t>(colour & 15)];
        out += foreground ? "38;2;" : "48;2;";
        append_int(out, c.r);
        out += ';';
        append_int(out, c.g);
        out += ';';
        append_int(out, c.b);
        return;
    }
    const int base = colour < 8 ? (foreground ? 30 : 40) : (foreground ? 90 : 100);
    append_int(out, base + kAnsiOf[colour & 7]);
}

// A gap of unchanged cells shorter than this is rewritten when that is cheaper than a
// cursor move over it.
constexpr int kMaxRewrittenGap = 6;

}  // namespace

void CellRenderer::set_geometry(int left, int top, int terminal_cols) {
    if (left != left_ || top != top_ || terminal_cols != term_cols_) front_valid_ = false;
    left_ = left;
    top_ = top;
    term_cols_ = terminal_cols;
}

void CellRenderer::invalidate() {
    front_valid_ = false;
    forget_terminal_state();
}

void CellRenderer::forget_terminal_state() {
    pen_ = Pen{};
    at_ = Position{};
    cursor_shown_.reset();
}

std::string CellRenderer::full_sgr(const TermCell& c, ColourMode mode) {
    std::string out = "\x1b[0;";
    if (c.blink) out += "5;";
    colour_params(out, c.fg, true, mode);
    out += ';';
    colour_params(out, c.bg, false, mode);
    out += 'm';
    return out;
}

void CellRenderer::set_pen(const TermCell& c, Pen& pen, std::string& out) const {
    if (!pen.known) {
        out += full_sgr(c, mode_);
    } else {
        if (pen.fg == c.fg && pen.bg == c.bg && pen.blink == c.blink) return;
        out += "\x1b[";
        bool first = true;
        auto sep = [&] {
            if (!first) out += ';';
            first = false;
        };
        if (pen.blink != c.blink) {
            sep();
            out += c.blink ? "5" : "25";
        }
        if (pen.fg != c.fg) {
            sep();
            colour_params(out, c.fg, true, mode_);
        }
        if (pen.bg != c.bg) {
            sep();
            colour_params(out, c.bg, false, mode_);
        }
        out += 'm';
    }
    pen = Pen{true, c.fg, c.bg, c.blink};
}

void CellRenderer::move_to(int col, int row, Position& at, std::string& out) const {
    if (at.known && at.row == row) {
        const int d = col - at.col;
        if (d == 0) return;
        out += "\x1b[";
        if (d != 1 && d != -1) append_int(out, d > 0 ? d : -d);
        out += d > 0 ? 'C' : 'D';
    } else {
        out += "\x1b[";
        append_int(out, row + 1);
        if (col != 0) {
            out += ';';
            append_int(out, col + 1);
        }
        out += 'H';
    }
    at = Position{true, col, row};
}

void CellRenderer::put(const TermCell& c, Pen& pen, Position& at, std::string& out) const {
    set_pen(c, pen, out);
    out += utf8_encode(single_width(c.ch));
    // In the terminal's last column the cursor waits for a wrap; where it then stands
    // differs between terminals.
    if (at.col + 1 >= term_cols_)
        at.known = false;
    else
        ++at.col;
}

void CellRenderer::render(const CellGrid& next, const std::optional<CursorAt>& cursor,
                          std::string& out) {
    // A grid of another size shares no cell with the last one.
    if (front_.cols() != next.cols() || front_.rows() != next.rows()) front_valid_ = false;
    for (int r = 0; r < next.rows(); ++r) {
        const int trow = top_ + r;
        for (int c = 0; c < next.cols(); ++c) {
            if (front_valid_ && front_.at(c, r) == next.at(c, r)) continue;
            const int tcol = left_ + c;
            // Coming from a little to the left on the same row: rewriting the unchanged
            // cells in between may be cheaper than moving over them.
            if (at_.known && at_.row == trow && at_.col >= left_ && at_.col < tcol &&
                tcol - at_.col <= kMaxRewrittenGap) {
                std::string fill;
                Pen pen = pen_;
                Position at = at_;
                for (int k = at_.col - left_; k < c; ++k) put(next.at(k, r), pen, at, fill);
                std::string jump;
                Position moved = at_;
                move_to(tcol, trow, moved, jump);
                if (fill.size() <= jump.size()) {
                    out += fill;
                    pen_ = pen;
                    at_ = at;
                }
            }
            move_to(tcol, trow, at_, out);
            put(next.at(c, r), pen_, at_, out);
        }
    }
    front_ = next;
    front_valid_ = true;

    if (cursor) {
        move_to(left_ + cursor->col, top_ + cursor->row, at_, out);
        if (cursor_shown_ != true) out += "\x1b[?25h";
        cursor_shown_ = true;
    } else if (cursor_shown_ != false) {
        out += "\x1b[?25l";
        cursor_shown_ = false;
    }
}

}  // namespace q4
