#include "platform/render/cell_grid.hpp"

namespace q4 {

namespace {

struct Range {
    char32_t lo, hi;
};

// Combining marks, zero-width and format characters: they would join the previous cell.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E3A}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x2028, 0x202E},
    {0x2060, 0x206F}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
};

// East Asian wide and emoji blocks: two cells each.
constexpr Range kWide[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
};

template <std::size_t N>
bool in(const Range (&ranges)[N], char32_t c) {
    for (const Range& r : ranges)
        if (c >= r.lo && c <= r.hi) return true;
    return false;
}

}  // namespace

char32_t single_width(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return 0xFFFD;
    if (c >= 0xD800 && c <= 0xDFFF) return 0xFFFD;
    if (c > 0x10FFFF) return 0xFFFD;
    if (in(kZeroWidth, c) || in(kWide, c)) return 0xFFFD;
    return c;
}

CellGrid cells_from_text(const TextScreen& screen) {
    CellGrid g;
    for (int r = 0; r < CellGrid::kRows; ++r)
        for (int c = 0; c < CellGrid::kCols; ++c) {
            const Cell& s = screen.cell(c + 1, r + 1);
            TermCell& t = g.at(c, r);
            t.ch = single_width(s.ch);
            t.fg = static_cast<std::uint8_t>(s.attr & 0x0F);
            t.bg = static_cast<std::uint8_t>((s.attr >> 4) & 0x07);
            t.blink = (s.attr & 0x80) != 0;
        }
    return g;
}

}  // namespace q4
