#include "platform/render/glyph_index.hpp"

#include <algorithm>

namespace q4 {

namespace {

struct Range {
    char32_t lo, hi;
};

// Where the font's characters live: ASCII, Latin-1, Greek, Cyrillic, general punctuation,
// super- and subscripts, arrows, mathematical operators, box drawing and shapes.
constexpr Range kFontRanges[] = {{0x21, 0x7E},     {0xA1, 0xFF},     {0x391, 0x3C9},
                                 {0x400, 0x45F},   {0x2010, 0x2044}, {0x2070, 0x209F},
                                 {0x2190, 0x21FF}, {0x2200, 0x22FF}, {0x2500, 0x25FF}};

// Dots on two opposite edges of the cell in one row or one column.
bool joins_neighbours(const Glyph& g) {
    std::uint8_t top_and_bottom = g[0] & g[7];
    if (top_and_bottom) return true;
    for (std::uint8_t row : g)
        if ((row & 0x81) == 0x81) return true;
    return false;
}

}  // namespace

std::uint64_t glyph_bits(const Glyph& g) {
    std::uint64_t bits = 0;
    for (std::uint8_t row : g) bits = (bits << 8) | row;
    return bits;
}

GlyphIndex::GlyphIndex(const std::vector<std::pair<char32_t, Glyph>>& glyphs) {
    std::array<int, 64> blank_count{};
    for (const auto& [ch, g] : glyphs) {
        const std::uint64_t bits = glyph_bits(g);
        // A glyph with no dots or only dots cannot be told from an empty or filled area,
        // and one that joins its neighbours (frame lines, blocks, the underscore) from a
        // drawn line.
        if (bits == 0 || joins_neighbours(g)) continue;
        auto& list = chars_[bits];
        if (std::find(list.begin(), list.end(), ch) == list.end()) list.push_back(ch);
        for (int r = 0; r < 8; ++r) {
            rows_[static_cast<std::size_t>(r)][g[static_cast<std::size_t>(r)]] = true;
            for (int x = 0; x < 8; ++x)
                if (!(g[static_cast<std::size_t>(r)] & (0x80 >> x)))
                    ++blank_count[static_cast<std::size_t>(r * 8 + x)];
        }
    }
    int best = -1;
    for (int i = 63; i >= 0; --i)
        if (blank_count[static_cast<std::size_t>(i)] > best) {
            best = blank_count[static_cast<std::size_t>(i)];
            probe_x_ = i % 8;
            probe_y_ = i / 8;
        }
}

GlyphIndex GlyphIndex::from_font() {
    std::vector<std::pair<char32_t, Glyph>> glyphs;
    for (const Range& r : kFontRanges)
        for (char32_t c = r.lo; c <= r.hi; ++c)
            if (font_has(c)) glyphs.emplace_back(c, font_glyph(c));
    return GlyphIndex(glyphs);
}

const std::vector<char32_t>* GlyphIndex::find(std::uint64_t bits) const {
    auto it = chars_.find(bits);
    return it == chars_.end() ? nullptr : &it->second;
}

}  // namespace q4
