#include "graphics/symbols.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace q4 {
namespace {

using Draw = std::function<void(Raster&)>;

Raster drawn(const Draw& d) {
    Raster r;
    d(r);
    return r;
}

// The pixels where `with` differs from `without`, as drawn on a blank page each.
std::vector<int> difference(const Draw& with, const Draw& without) {
    const Raster a = drawn(with), b = drawn(without);
    std::vector<int> out;
    for (int i = 0; i < Raster::kWidth * Raster::kHeight; ++i)
        if (a.page(0)[static_cast<std::size_t>(i)] != b.page(0)[static_cast<std::size_t>(i)])
            out.push_back(i);
    return out;
}

// A label is where drawing with it adds exactly the pixels of the text put at (x, y) over
// the same picture drawn without it.
void expect_label_at(const Draw& with_label, const Draw& without, int x, int y,
                     const std::string& text) {
    const Draw expected = [&](Raster& r) {
        without(r);
        r.text_at(x, y, text);
    };
    ASSERT_FALSE(difference(with_label, without).empty()) << "no label drawn";
    EXPECT_EQ(difference(with_label, without), difference(expected, without))
        << "label not at (" << x << ", " << y << ")";
}

void expect_same_page(const Draw& a, const Draw& b) {
    EXPECT_TRUE(difference(a, b).empty()) << difference(a, b).size() << " pixels differ";
}

TEST(ForceArrow, AtZeroLength13EndsTwentyEightPixelsRightWithItsBarbs) {
    expect_same_page([](Raster& r) { draw_force_arrow(r, 100, 100, 0, 13, "", ""); },
                     [](Raster& r) {
                         r.line(100, 100, 128, 100);
                         r.line(128, 100, 122, 102);
                         r.line(128, 100, 122, 98);
                     });
}

TEST(ForceArrow, VerticalArrowHasNoSidewaysOffset) {
    expect_same_page([](Raster& r) { draw_force_arrow(r, 100, 100, 90, 26, "", ""); },
                     [](Raster& r) {
                         r.line(100, 100, 100, 74);
                         r.line(100, 74, 94, 76);  // 4 sin(-45) stretched, 4 cos(-45)
                         r.line(100, 74, 106, 76);
                     });
}

TEST(ForceArrow, UsesTheCurrentColourAndThickness) {
    Raster r;
    r.set_color(10);
    r.set_line(LineStyle::Solid, 3);
    draw_force_arrow(r, 100, 100, 0, 13, "", "");
    EXPECT_EQ(r.pixel(110, 99), 10);
    EXPECT_EQ(r.pixel(110, 101), 10);
}

struct LabelCase {
    int angle;
    int x, y;  // where the label stands, from the start (100, 100), length 13
    bool vertical;
};

TEST(ForceArrow, LabelPositionByDirection) {
    const LabelCase cases[] = {
        {0, 128 - 10, 100 + 4, false},   {180, 72, 104, false},        {270, 111, 107, true},
        {90, 111, 87, true},             {45, 120 + 7, 91, false},     {135, 80 - 20, 91, true},
        {30, 145, 75, false},            {300, 145, 120, false},       {120, 40, 75, false},
        {200, 40, 120, false},           {-90, 145, 120, false},       {360, 145, 75, false},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle));
        const std::string h = c.vertical ? "" : "H", v = c.vertical ? "V" : "";
        expect_label_at([&](Raster& r) { draw_force_arrow(r, 100, 100, c.angle, 13, h, v); },
                        [&](Raster& r) { draw_force_arrow(r, 100, 100, c.angle, 13, "", ""); },
                        c.x, c.y, c.vertical ? v : h);
        // The other label never shows.
        const auto other = [&](const std::string& o) {
            return [&c, &h, &v, o](Raster& r) {
                draw_force_arrow(r, 100, 100, c.angle, 13, c.vertical ? o : h, c.vertical ? v : o);
            };
        };
        expect_same_page(other("Q"), other(""));
    }
}

TEST(ForceArrow, ZeroLengthAtAnOtherAngleHasNoLabel) {
    expect_same_page([](Raster& r) { draw_force_arrow(r, 100, 100, 30, 0, "H", "V"); },
                     [](Raster& r) { draw_force_arrow(r, 100, 100, 30, 0, "", ""); });
    // At an exact angle the label stands at the tip even so.
    expect_label_at([](Raster& r) { draw_force_arrow(r, 100, 100, 0, 0, "H", ""); },
                    [](Raster& r) { draw_force_arrow(r, 100, 100, 0, 0, "", ""); }, 90, 104, "H");
}

TEST(MomentArc, CounterClockwiseHeadAtTheEnd) {
    expect_same_page([](Raster& r) { draw_moment_arc(r, 300, 100, 150, 30, 12, "", '+'); },
                     [](Raster& r) {
                         r.arc(300, 100, 150, 30, 12);
                         r.line(310, 98, 315, 99);
                         r.line(310, 98, 310, 100);
                     });
    expect_label_at([](Raster& r) { draw_moment_arc(r, 300, 100, 150, 30, 12, "M", '+'); },
                    [](Raster& r) { draw_moment_arc(r, 300, 100, 150, 30, 12, "", '+'); }, 320,
                    92, "M");
}

TEST(MomentArc, ClockwiseHeadAtTheStart) {
    // Radius 24 as in the catalogue: s = (x - 20, y - 5).
    expect_same_page([](Raster& r) { draw_moment_arc(r, 300, 100, 150, 30, 24, "", '-'); },
                     [](Raster& r) {
                         r.arc(300, 100, 150, 30, 24);
                         r.line(280, 95, 280, 100);  // 24 * 0.225 = 5.4
                         r.line(280, 95, 271, 98);   // 24 cos 40 / 2 = 9.19, 3.47
                     });
    expect_label_at([](Raster& r) { draw_moment_arc(r, 300, 100, 150, 30, 24, "M", '-'); },
                    [](Raster& r) { draw_moment_arc(r, 300, 100, 150, 30, 24, "", '-'); }, 255,
                    91, "M");
}

TEST(MomentArc, AnyOtherSenseIsTheBareArc) {
    for (char sense : {' ', 'x', '0'})
        expect_same_page([&](Raster& r) { draw_moment_arc(r, 300, 100, 150, 30, 12, "M", sense); },
                         [](Raster& r) { r.arc(300, 100, 150, 30, 12); });
}

// The arrows of each code, in the catalogue's slant mode (A = 45, B = 135), and its arc.
struct SymbolCase {
    int code;
    std::vector<int> arrows;
    char sense;
};

TEST(ReactionSymbol, EveryCodeDrawsItsArrowsAndArc) {
    const std::vector<SymbolCase> cases = {
        {2, {0}, ' '},        {3, {90}, ' '},        {4, {180}, ' '},       {5, {270}, ' '},
        {6, {0, 90}, ' '},    {7, {0, 270}, ' '},    {8, {90, 180}, ' '},   {9, {180, 270}, ' '},
        {10, {0}, '+'},       {11, {90}, '+'},       {12, {180}, '+'},      {13, {270}, '+'},
        {14, {0}, '-'},       {15, {90}, '-'},       {16, {180}, '-'},      {17, {270}, '-'},
        {18, {0, 90}, '+'},   {19, {0, 270}, '+'},   {20, {180, 90}, '+'},  {21, {180, 270}, '+'},
        {22, {0, 90}, '-'},   {23, {0, 270}, '-'},   {24, {180, 90}, '-'},  {25, {180, 270}, '-'},
        {26, {45}, ' '},      {27, {45}, '-'},       {28, {45}, '+'},       {29, {45, 135}, ' '},
        {30, {45, 135}, '+'}, {31, {45, 135}, '-'},
    };
    for (const SymbolCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        expect_same_page(
            [&](Raster& r) {
                draw_reaction_symbol(r, c.code, 320, 100, 26, 0, 0, 14, 150, 30, 24, '+', "Rx",
                                     "Ry", "M");
            },
            [&](Raster& r) {
                r.set_color(14);
                for (int a : c.arrows) draw_force_arrow(r, 320, 100, a, 26, "Rx", "Ry");
                if (c.sense != ' ') draw_moment_arc(r, 320, 100, 150, 30, 24, "M", c.sense);
            });
    }
}

TEST(ReactionSymbol, NoneForCodeOneOrOutsideTheCatalogue) {
    for (int code : {1, 0, -3, 32, 100}) {
        Raster r;
        draw_reaction_symbol(r, code, 320, 100, 26, 30, 60, 12, 150, 30, 24, '-', "Rx", "Ry", "M");
        EXPECT_EQ(r.color(), 12) << code;  // the colour is set all the same
        expect_same_page(
            [&](Raster& p) {
                draw_reaction_symbol(p, code, 320, 100, 26, 30, 60, 12, 150, 30, 24, '-', "Rx",
                                     "Ry", "M");
            },
            [](Raster&) {});
    }
}

TEST(ReactionSymbol, SchemeSlantUsesTheGivenAnglesAndLabelsTheSecondWithLabelTwo) {
    const int x = 320, y = 100;
    // Code 29, A = 30 and B = 200: the second arrow points down left, labelled "Y" from its
    // start at (x - 60, y + 20); the first is labelled "X" at (x + 45, y - 25).
    const auto with = [&](const char* l1, const char* l2) {
        return [=](Raster& r) {
            draw_reaction_symbol(r, 29, x, y, 13, 30, 200, 15, 150, 30, 12, '-', l1, l2, "M");
        };
    };
    expect_label_at(with("", "Y"), with("", ""), x - 60, y + 20, "Y");
    expect_label_at(with("X", ""), with("", ""), x + 45, y - 25, "X");
    expect_same_page(with("", ""), [&](Raster& r) {
        r.set_color(15);
        draw_force_arrow(r, x, y, 30, 13, "", "");
        draw_force_arrow(r, x, y, 200, 13, "", "");
    });
    // Code 31 adds the clockwise arc; code 27 is one arrow at A with it.
    expect_same_page(
        [&](Raster& r) { draw_reaction_symbol(r, 27, x, y, 13, 300, 10, 15, 150, 30, 12, '-', "", "", ""); },
        [&](Raster& r) {
            draw_force_arrow(r, x, y, 300, 13, "", "");
            draw_moment_arc(r, x, y, 150, 30, 12, "", '-');
        });
}

}  // namespace
}  // namespace q4
