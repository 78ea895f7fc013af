#include "platform/font8x8.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace q4 {
namespace {

// Every sign and frame piece the dialogue texts, the title screen and the frames use.
constexpr std::u32string_view kSigns =
    U"№«»–—°±·×÷²³Σ→←↑↓−≠≤≥"
    U"░▒▓█▀▄▌▐"
    U"─│┌┐└┘├┤┬┴┼═║╔╗╚╝╠╣╦╩╬";

std::string name(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

int dots(const Glyph& g) {
    int n = 0;
    for (const std::uint8_t row : g) {
        n += std::popcount(row);
    }
    return n;
}

// The dots of one column, top row in bit 7, so that edges of two glyphs compare directly.
std::uint8_t column(const Glyph& g, int col) {
    std::uint8_t bits = 0;
    for (int r = 0; r < 8; ++r) {
        if ((g[r] & (0x80U >> col)) != 0) {
            bits = static_cast<std::uint8_t>(bits | (0x80U >> r));
        }
    }
    return bits;
}

// Separate strokes of a glyph: groups of dots joined side by side or one above the other.
int strokes(const Glyph& g) {
    bool seen[8][8] = {};
    int count = 0;
    const auto on = [&](int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8 && (g[r] & (0x80U >> c)) != 0; };
    for (int r0 = 0; r0 < 8; ++r0) {
        for (int c0 = 0; c0 < 8; ++c0) {
            if (!on(r0, c0) || seen[r0][c0]) {
                continue;
            }
            ++count;
            std::vector<std::pair<int, int>> todo = {{r0, c0}};
            seen[r0][c0] = true;
            while (!todo.empty()) {
                const auto [r, c] = todo.back();
                todo.pop_back();
                for (const auto& [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    if (on(r + dr, c + dc) && !seen[r + dr][c + dc]) {
                        seen[r + dr][c + dc] = true;
                        todo.push_back({r + dr, c + dc});
                    }
                }
            }
        }
    }
    return count;
}

std::vector<char32_t> drawn_characters() {
    std::vector<char32_t> all;
    for (char32_t c = 0; c < 0x30000; ++c) {
        if (font_has(c)) {
            all.push_back(c);
        }
    }
    return all;
}

TEST(Font8x8, CoversAsciiTheCyrillicLettersAndTheSignsOfTheTexts) {
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        EXPECT_TRUE(font_has(c)) << name(c);
    }
    int cyrillic = 0;
    for (char32_t c = U'А'; c <= U'я'; ++c) {
        EXPECT_TRUE(font_has(c)) << name(c);
        cyrillic += font_has(c) ? 1 : 0;
    }
    for (const char32_t c : {U'Ё', U'ё'}) {
        EXPECT_TRUE(font_has(c)) << name(c);
        cyrillic += font_has(c) ? 1 : 0;
    }
    EXPECT_EQ(cyrillic, 66);
    for (const char32_t c : kSigns) {
        EXPECT_TRUE(font_has(c)) << name(c);
    }
}

TEST(Font8x8, SpaceIsBlankAndEveryOtherDrawnCharacterShows) {
    EXPECT_EQ(dots(font_glyph(U' ')), 0);
    for (const char32_t c : drawn_characters()) {
        if (c != U' ') {
            EXPECT_GT(dots(font_glyph(c)), 0) << name(c);
        }
    }
}

TEST(Font8x8, MissingCharacterShowsABoxUnlikeAnyDrawnGlyph) {
    const Glyph& box = font_glyph(U'\u4E00');
    EXPECT_GT(dots(box), 0);
    for (const char32_t c : {U'\0', U'\x1F', U'\x7F', U'\u0400', U'\u0450', U'\uFFFD', U'\U0001F600'}) {
        EXPECT_FALSE(font_has(c)) << name(c);
        EXPECT_EQ(font_glyph(c), box) << name(c);
    }
    for (const char32_t c : drawn_characters()) {
        EXPECT_NE(font_glyph(c), box) << name(c) << " would pass for a missing character";
    }
}

TEST(Font8x8, LettersAndDigitsThatLookDifferentHaveDifferentPatterns) {
    std::u32string letters = U"0123456789ЁёАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        letters += c;
        letters += static_cast<char32_t>(c - U'A' + U'a');
    }
    // Latin and Cyrillic letters that are one shape in print.
    const std::vector<std::u32string_view> alike = {
        U"AА", U"BВ", U"CС", U"EЕ", U"HН", U"KК", U"MМ", U"OО", U"PР", U"TТ", U"XХ",
        U"aа", U"cс", U"eе", U"oо", U"pр", U"xх", U"yу"};
    const auto may_share = [&](char32_t a, char32_t b) {
        for (const std::u32string_view pair : alike) {
            if ((pair[0] == a && pair[1] == b) || (pair[0] == b && pair[1] == a)) {
                return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < letters.size(); ++i) {
        for (std::size_t j = i + 1; j < letters.size(); ++j) {
            if (font_glyph(letters[i]) == font_glyph(letters[j])) {
                EXPECT_TRUE(may_share(letters[i], letters[j]))
                    << name(letters[i]) << " and " << name(letters[j]) << " share one pattern";
            }
        }
    }
}

TEST(Font8x8, ShadesAreDithersOfGrowingDensity) {
    const Glyph& light = font_glyph(U'░');
    const Glyph& medium = font_glyph(U'▒');
    const Glyph& dark = font_glyph(U'▓');
    EXPECT_LT(dots(light), dots(medium));
    EXPECT_LT(dots(medium), dots(dark));
    EXPECT_EQ(dots(font_glyph(U'█')), 64);
    // A dither spreads its dots over every row and column, unlike a half block.
    for (const Glyph* g : {&light, &medium, &dark}) {
        for (int i = 0; i < 8; ++i) {
            EXPECT_NE((*g)[i], 0x00);
            EXPECT_NE((*g)[i], 0xFF);
            EXPECT_NE(column(*g, i), 0x00);
            EXPECT_NE(column(*g, i), 0xFF);
        }
    }
}

TEST(Font8x8, FrameLinesMeetTheirNeighboursAtTheCellEdges) {
    struct Piece {
        char32_t c;
        bool left, right, up, down;
        int strokes;  // the arms meet in the middle: one stroke per line, two for a double one
    };
    const auto check = [](char32_t across, char32_t down_line, std::initializer_list<Piece> pieces) {
        const Glyph& h = font_glyph(across);
        const Glyph& v = font_glyph(down_line);
        // The plain lines run edge to edge, so a row of them is one unbroken line.
        ASSERT_NE(column(h, 0), 0);
        ASSERT_EQ(column(h, 0), column(h, 7));
        ASSERT_NE(v[0], 0);
        ASSERT_EQ(v[0], v[7]);
        for (const Piece& p : pieces) {
            const Glyph& g = font_glyph(p.c);
            EXPECT_EQ(column(g, 0), p.left ? column(h, 0) : 0) << name(p.c) << " left edge";
            EXPECT_EQ(column(g, 7), p.right ? column(h, 7) : 0) << name(p.c) << " right edge";
            EXPECT_EQ(g[0], p.up ? v[0] : 0) << name(p.c) << " top edge";
            EXPECT_EQ(g[7], p.down ? v[7] : 0) << name(p.c) << " bottom edge";
            EXPECT_EQ(strokes(g), p.strokes) << name(p.c);
        }
    };
    check(U'─', U'│',
          {{U'─', true, true, false, false, 1}, {U'│', false, false, true, true, 1},
           {U'┌', false, true, false, true, 1}, {U'┐', true, false, false, true, 1},
           {U'└', false, true, true, false, 1}, {U'┘', true, false, true, false, 1},
           {U'├', false, true, true, true, 1}, {U'┤', true, false, true, true, 1},
           {U'┬', true, true, false, true, 1}, {U'┴', true, true, true, false, 1},
           {U'┼', true, true, true, true, 1}});
    check(U'═', U'║',
          {{U'═', true, true, false, false, 2}, {U'║', false, false, true, true, 2},
           {U'╔', false, true, false, true, 2}, {U'╗', true, false, false, true, 2},
           {U'╚', false, true, true, false, 2}, {U'╝', true, false, true, false, 2},
           {U'╠', false, true, true, true, 3}, {U'╣', true, false, true, true, 3},
           {U'╦', true, true, false, true, 3}, {U'╩', true, true, true, false, 3},
           {U'╬', true, true, true, true, 4}});
}

}  // namespace
}  // namespace q4
