#include "platform/render/page_texts.hpp"

#include <gtest/gtest.h>

#include <map>

#include "platform/font8x8.hpp"
#include "platform/palette.hpp"
#include "platform/raster.hpp"
#include "platform/utf8.hpp"

namespace q4 {
namespace {

using namespace colour;

// A blue page to draw on in white with thin solid lines.
Raster white_on_blue() {
    Raster r;
    r.set_background(kBlue);
    r.set_color(kWhite);
    r.set_line(LineStyle::Solid, 1);
    return r;
}

// The texts found on the visible page.
FoundTexts texts_of(const Raster& r) {
    return PageTextFinder(GlyphIndex::from_font()).find(visible_image(r));
}

// Shown in failures as the text it holds.
std::string shown(const PageText& t) {
    return utf8_encode(t.chars) + " at " + std::to_string(t.x) + "," + std::to_string(t.y) +
           " in " + std::to_string(t.fg) + " on " + std::to_string(t.bg);
}

bool cyrillic(char32_t c) { return c >= 0x400 && c <= 0x45F; }

// Every character of the font but the full block, whose one colour leaves no background
// to read it against, with the character it must be read as: itself, or the first one
// (in code order) of its own alphabet that the font draws with the very same dots.
std::vector<std::pair<char32_t, char32_t>> font_and_readings() {
    std::vector<char32_t> chars;
    for (char32_t c = 0x21; c < 0x2600; ++c)
        if (font_has(c) && c != U'\u2588') chars.push_back(c);
    std::vector<std::pair<char32_t, char32_t>> out;
    for (char32_t c : chars) {
        char32_t reading = c;
        for (char32_t d : chars)
            if (d < reading && cyrillic(d) == cyrillic(c) && font_glyph(d) == font_glyph(c))
                reading = d;
        out.emplace_back(c, reading);
    }
    return out;
}

TEST(PageTexts, EveryCharacterOfTheFontIsReadInAWordAtEveryOffsetOfTheCells) {
    // Each character between two letters that only its own alphabet has (W, Ж), 40
    // pixels from the next word and 20 from the next row: ten words a row, ten rows a
    // page, drawn at each of the 64 offsets against the 8x8 cells.
    const auto table = font_and_readings();
    ASSERT_GT(table.size(), 200u);
    PageTextFinder finder(GlyphIndex::from_font());
    constexpr int kPerPage = 100;
    for (std::size_t first = 0; first < table.size(); first += kPerPage) {
        for (int dy = 0; dy < 8; ++dy)
            for (int dx = 0; dx < 8; ++dx) {
                Raster r;
                r.set_background(kBlue);
                r.set_color(kYellow);
                std::map<std::pair<int, int>, std::u32string> wanted;
                for (std::size_t i = first; i < std::min(first + kPerPage, table.size()); ++i) {
                    const auto [c, reading] = table[i];
                    const std::u32string frame = cyrillic(c) ? U"Ж" : U"W";
                    const int k = static_cast<int>(i - first);
                    const int x = 4 + 64 * (k % 10) + dx;
                    const int y = 2 + 20 * (k / 10) + dy;
                    r.text_at(x, y, utf8_encode(frame + c + frame));
                    wanted[{x, y}] = frame + reading + frame;
                }
                const FoundTexts found = finder.find(visible_image(r));
                std::map<std::pair<int, int>, std::u32string> got;
                for (const PageText& t : found.texts) {
                    EXPECT_EQ(t.fg, kYellow);
                    EXPECT_EQ(t.bg, kBlue);
                    got[{t.x, t.y}] = t.chars;
                }
                for (const auto& [at, word] : wanted)
                    EXPECT_EQ(utf8_encode(got[at]), utf8_encode(word))
                        << "offset " << dx << "," << dy << ", U+" << std::hex
                        << static_cast<unsigned>(word[1]);
                EXPECT_EQ(got.size(), wanted.size()) << "offset " << dx << "," << dy;
                // What is left of the page is its background only.
                for (std::uint8_t p : found.drawing.px) ASSERT_EQ(p, kBlue);
            }
    }
}

TEST(PageTexts, LettersKeepTheirHolesWhenTheGroundAroundThemIsFilled) {
    // As a picture is marked: the ground filled red up to the white lines, the holes of
    // Р, О and Я left blue.
    Raster r = white_on_blue();
    r.rectangle(100, 50, 300, 100);
    r.text_at(150, 70, "РОЯ");
    r.set_fill(kRed);
    r.flood_fill(101, 51, kWhite);
    ASSERT_EQ(r.pixel(153, 72), 0) << "the hole of Р is not filled";
    const FoundTexts found = texts_of(r);
    ASSERT_EQ(found.texts.size(), 1u);
    EXPECT_EQ(shown(found.texts[0]), shown(PageText{150, 70, U"РОЯ", kWhite, kRed}));
    for (int y = 70; y < 78; ++y)
        for (int x = 150; x < 174; ++x) EXPECT_EQ(found.drawing.at(x, y), kRed) << x << "," << y;
}

TEST(PageTexts, LinesAndDashesAreNoText) {
    // A line through a row of boxes looks like underscores or frame lines, box by box,
    // and a dashed line like dashes.
    Raster r = white_on_blue();
    r.line(0, 30, 639, 30);
    r.line(320, 0, 320, 199);
    r.line(8, 60, 100, 60);  // under a label
    r.set_line(LineStyle::Dashed, 1);
    r.line(0, 120, 639, 120);
    r.line(500, 0, 500, 199);
    r.text_at(8, 50, "Ry");
    const FoundTexts found = texts_of(r);
    ASSERT_EQ(found.texts.size(), 1u);
    EXPECT_EQ(shown(found.texts[0]), shown(PageText{8, 50, U"Ry", kWhite, kBlue}));
}

TEST(PageTexts, ACaptionOfSharedLettersTakesTheAlphabetOfTheLineAboveIt) {
    Raster r = white_on_blue();
    r.text_at(29, 20, "Р Е А К Ц И И");
    r.text_at(62, 35, "Н Е Т");
    r.text_at(300, 20, "HET");                 // nothing above or below: Latin
    r.text_at(400, 20, "Отметить: y Enter");  // y between the alphabets: Latin
    const FoundTexts found = texts_of(r);
    ASSERT_EQ(found.texts.size(), 4u);
    EXPECT_EQ(utf8_encode(found.texts[0].chars), "Р Е А К Ц И И");
    EXPECT_EQ(utf8_encode(found.texts[1].chars), "HET");
    EXPECT_EQ(utf8_encode(found.texts[2].chars), "Отметить: y Enter");
    EXPECT_EQ(utf8_encode(found.texts[3].chars), "Н Е Т");
}

}  // namespace
}  // namespace q4
