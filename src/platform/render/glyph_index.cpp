#include "platform/render/glyph_index.hpp"

#include <algorithm>

namespace q4 {

namespace {

constexpr std::uint64_t kTopRow = 0xFF00000000000000ull;
constexpr std::uint64_t kBottomRow = 0xFFull;
constexpr std::uint64_t kLeftColumn = 0x8080808080808080ull;
constexpr std::uint64_t kRightColumn = 0x0101010101010101ull;

void add(std::unordered_map<std::uint64_t, std::vector<char32_t>>& map, std::uint64_t bits,
         char32_t ch) {
    auto& list = map[bits];
    if (std::find(list.begin(), list.end(), ch) == list.end()) list.push_back(ch);
}

}  // namespace

TouchedEdges touched_edges(std::uint64_t bits) {
    return TouchedEdges{(bits & kLeftColumn) != 0 && (bits & kRightColumn) != 0,
                        (bits & kTopRow) != 0 && (bits & kBottomRow) != 0};
}

std::uint64_t glyph_bits(const Glyph& g) {
    std::uint64_t bits = 0;
    for (std::uint8_t row : g) bits = (bits << 8) | row;
    return bits;
}

GlyphIndex::GlyphIndex(const std::vector<std::pair<char32_t, Glyph>>& glyphs) {
    for (const auto& [ch, g] : glyphs) {
        const std::uint64_t bits = glyph_bits(g);
        if (bits == 0 || bits == ~std::uint64_t{0}) continue;
        const TouchedEdges edges = touched_edges(bits);
        add(edges.left_and_right || edges.top_and_bottom ? edged_ : chars_, bits, ch);
        for (int r = 0; r < 8; ++r) rows_[static_cast<std::size_t>(r)][g[static_cast<std::size_t>(r)]] = true;
    }
}

GlyphIndex GlyphIndex::from_font() {
    std::vector<std::pair<char32_t, Glyph>> glyphs;
    for (char32_t c : font_characters()) glyphs.emplace_back(c, font_glyph(c));
    return GlyphIndex(glyphs);
}

const std::vector<char32_t>* GlyphIndex::find(std::uint64_t bits) const {
    auto it = chars_.find(bits);
    return it == chars_.end() ? nullptr : &it->second;
}

const std::vector<char32_t>* GlyphIndex::find_edged(std::uint64_t bits) const {
    auto it = edged_.find(bits);
    return it == edged_.end() ? nullptr : &it->second;
}

}  // namespace q4
