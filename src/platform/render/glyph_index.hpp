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
    // taken (Latin before Cyrillic), unless its neighbours say otherwise. Patterns with
    // no dots or only dots are left out: they cannot be told from an empty or a filled
    // area.
    explicit GlyphIndex(const std::vector<std::pair<char32_t, Glyph>>& glyphs);
    // Every character of the program's font.
    static GlyphIndex from_font();

    // The characters drawn as `bits` that can be read from their box alone, best first;
    // null when none.
    const std::vector<char32_t>* find(std::uint64_t bits) const;
    // The characters drawn as `bits` whose dots touch two opposite edges of the box (Щ, ф,
    // the underscore, frame lines): the box alone cannot tell them from a piece of a drawn
    // line, only the pixels beyond those edges can. Null when none.
    const std::vector<char32_t>* find_edged(std::uint64_t bits) const;
    // Whether some glyph has exactly these dots in row r: a cheap early rejection.
    bool row_possible(int r, std::uint8_t dots) const {
        return rows_[static_cast<std::size_t>(r)][dots];
    }
    bool empty() const { return chars_.empty() && edged_.empty(); }

private:
    std::unordered_map<std::uint64_t, std::vector<char32_t>> chars_;
    std::unordered_map<std::uint64_t, std::vector<char32_t>> edged_;
    std::array<std::bitset<256>, 8> rows_{};
};

// Which opposite edges of its box a pattern touches.
struct TouchedEdges {
    bool left_and_right = false;
    bool top_and_bottom = false;
};
TouchedEdges touched_edges(std::uint64_t bits);

}  // namespace q4
