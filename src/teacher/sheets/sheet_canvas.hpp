#pragma once
// What the sheet drawing draws on: a cairo context measured in page millimetres, the
// fonts, and a record of the symbols and labels drawn (which the tests read back).

#include <cairo.h>

#include <string>
#include <vector>

#include "teacher/sheets/clearance.hpp"
#include "teacher/sheets/sheet_fonts.hpp"
#include "teacher/sheets/sheet_model.hpp"
#include "teacher/sheets/vec2.hpp"

namespace q4 {

struct DrawnSymbol {
    Support type;
    char letter;
    Vec2 at;      // the point on the page
    // Rollers and fixed hinges: the side of the ground. Sliders: along the guides. Contacts:
    // toward the bearing body's ball. Cables: toward the far end.
    Vec2 toward;
    int body = 0;  // contacts: the bearing body; cables: the body of the end E or F
};

struct SheetRecord {
    std::vector<DrawnSymbol> symbols;  // one entry per support or joint symbol drawn
    std::vector<std::string> labels;   // the texts of the figure: letters, loads, axes
    std::vector<PageBox> label_boxes;  // where each of them stands
};

struct SheetCanvas {
    cairo_t* cr;
    const SheetFonts& fonts;
    SheetRecord* record = nullptr;
};

void note_symbol(SheetCanvas& c, const DrawnSymbol& s);

// Line widths of the figure, mm.
inline constexpr double kBodyLineMm = 0.8;
inline constexpr double kSymbolLineMm = 0.35;
inline constexpr double kThinLineMm = 0.25;

void stroke_line(cairo_t* cr, Vec2 a, Vec2 b, double width);
// A small circle with a white inside, as a hinge is drawn.
void hinge_circle(cairo_t* cr, Vec2 centre, double radius);
// A filled arrowhead with its tip at `tip`, pointing along `dir` (page direction).
void arrowhead(cairo_t* cr, Vec2 tip, Vec2 dir, double length, double width);

struct TextStyle {
    double size = 3.5;  // mm (10 pt)
    bool bold = false;
    double grey = 0;    // 0 black .. 1 white
};

// A label as statics books write it: a letter, a subscript and the rest ("F", "1", " = 9 кН").
struct Label {
    std::string base, sub, rest;
};

double text_width(SheetCanvas& c, const std::string& utf8, TextStyle style);
// Draws with the left end of the baseline at p; returns the width.
double draw_text(SheetCanvas& c, Vec2 p, const std::string& utf8, TextStyle style);

double label_width(SheetCanvas& c, const Label& l, TextStyle style);
// The box a label takes with its baseline's left end at p.
PageBox label_box(SheetCanvas& c, const Label& l, TextStyle style, Vec2 p);
void draw_label(SheetCanvas& c, Vec2 p, const Label& l, TextStyle style);

// Puts a label near `anchor`, in the first of the candidate directions (page directions)
// where it covers least; `gap` mm between the anchor and the nearest edge of the label, or
// a little more where everything that near is taken. The box it takes is added to the
// clearance.
PageBox place_label(SheetCanvas& c, Clearance& taken, const Label& l, TextStyle style, Vec2 anchor,
                    const std::vector<Vec2>& directions, double gap);
// The same, centred on the first of the given points where it covers least.
PageBox place_label_at(SheetCanvas& c, Clearance& taken, const Label& l, TextStyle style,
                       const std::vector<Vec2>& centres);

// Draws a paragraph broken at blanks to lines of at most `width` mm, the first baseline at
// p and each next one `step` mm lower; returns the baseline after the last line.
double draw_paragraph(SheetCanvas& c, Vec2 p, const std::string& utf8, TextStyle style, double width,
                      double step);

// A number as the sheets print it: at most `decimals` places, no trailing zeros, no "-0".
std::string format_number(double v, int decimals = 4);

}  // namespace q4
