#pragma once
// The 8x8 font read backwards: which characters have a given dot pattern. The terminal
// uses it to give the texts drawn on a graphics page back as real characters.

#include <array>
#include <bitset>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/font8x8.hpp"

namespace q4 {

// Row 0 in the top byte, the leftmost dot of a row in its top bit.
std::uint64_t glyph_bits(const Glyph& g);

class GlyphIndex {
public:
    // Characters in order of preference: of two with the same pattern the earlier one is
    // taken (Latin before Cyrillic), unless its neighbours say otherwise.
    explicit GlyphIndex(const std::vector<std::pair<char32_t, Glyph>>& glyphs);
    // Every character of the program's font.
    static GlyphIndex from_font();

    // The characters drawn as `bits`, best first; null when none.
    const std::vector<char32_t>* find(std::uint64_t bits) const;
    // Whether some glyph has exactly these dots in row r: a cheap early rejection.
    bool row_possible(int r, std::uint8_t dots) const {
        return rows_[static_cast<std::size_t>(r)][dots];
    }
    // A dot position that is blank in the most glyphs: its colour is the best guess for
    // the background of a character there.
    int probe_x() const { return probe_x_; }
    int probe_y() const { return probe_y_; }
    bool empty() const { return chars_.empty(); }

private:
    std::unordered_map<std::uint64_t, std::vector<char32_t>> chars_;
    std::array<std::bitset<256>, 8> rows_{};
    int probe_x_ = 7, probe_y_ = 7;
};

}  // namespace q4
