/*
 * Draws lines, symbols and text with cairo in page millimetres and finds places for labels. A
 * label is measured once with its baseline at the origin; that box is tried at candidate centres,
 * scored against the taken space, drawn at the cheapest one and then entered as taken, so the
 * order of placing matters. Colour, font and line width persist in the cairo context: text sets
 * its own, while lines and arrowheads use whatever colour is current. When the canvas has a
 * record, labels and their boxes are also noted there.
 */
#include "teacher/sheets/sheet_canvas.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace q4 {

namespace {

constexpr double kSubScale = 0.72;  // subscripts are this much of the text size
constexpr double kSubDrop = 0.28;   // and sit this much of the size below the baseline

void use(SheetCanvas& c, TextStyle style) {
    cairo_set_font_face(c.cr, style.bold ? c.fonts.bold() : c.fonts.regular());
    cairo_set_font_size(c.cr, style.size);
    cairo_set_source_rgb(c.cr, style.grey, style.grey, style.grey);
}

std::string whole_text(const Label& l) { return l.base + l.sub + l.rest; }

}  // namespace

void note_symbol(SheetCanvas& c, const DrawnSymbol& s) {
    if (c.record) c.record->symbols.push_back(s);
}

void stroke_line(cairo_t* cr, Vec2 a, Vec2 b, double width) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
}

void hinge_circle(cairo_t* cr, Vec2 centre, double radius) {
    // Starts a fresh subpath, so that no line joins a leftover current point to the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The white fill hides the lines under the circle; preserving the path lets the same circle be
    // outlined below.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, kSymbolLineMm);
    cairo_stroke(cr);
}

// Filled in the current colour. `dir` may have any non-zero length, and `width` is the full width
// of the base.
void arrowhead(cairo_t* cr, Vec2 tip, Vec2 dir, double length, double width) {
    const Vec2 d = unit(dir), n = perpendicular(d);
    const Vec2 back = tip - length * d;
    cairo_move_to(cr, tip.x, tip.y);
    const Vec2 l = back + (width / 2) * n, r = back - (width / 2) * n;
    cairo_line_to(cr, l.x, l.y);
    cairo_line_to(cr, r.x, r.y);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Measuring also leaves the style's font and grey set in the context, so set the colour again
// before drawing anything else.
double text_width(SheetCanvas& c, const std::string& utf8, TextStyle style) {
    use(c, style);
    cairo_text_extents_t e;
    cairo_text_extents(c.cr, utf8.c_str(), &e);
    return e.x_advance;
}

double draw_text(SheetCanvas& c, Vec2 p, const std::string& utf8, TextStyle style) {
    use(c, style);
    cairo_text_extents_t e;
    cairo_text_extents(c.cr, utf8.c_str(), &e);
    cairo_move_to(c.cr, p.x, p.y);
    cairo_show_text(c.cr, utf8.c_str());
    // cairo_show_text leaves a current point after the last glyph; clearing it keeps the next path
    // from starting there.
    cairo_new_path(c.cr);
    cairo_set_source_rgb(c.cr, 0, 0, 0);
    return e.x_advance;
}

double label_width(SheetCanvas& c, const Label& l, TextStyle style) {
    TextStyle sub = style;
    sub.size *= kSubScale;
    return text_width(c, l.base, style) + (l.sub.empty() ? 0 : text_width(c, l.sub, sub)) +
           text_width(c, l.rest, style);
}

// `p` is the left end of the baseline, so the box reaches above and below it. At size 4 the top is
// 3.04 mm above; the bottom is 0.88 mm below, or 1.52 mm with a subscript.
PageBox label_box(SheetCanvas& c, const Label& l, TextStyle style, Vec2 p) {
    const double w = label_width(c, l, style);
    const double below = l.sub.empty() ? 0.22 * style.size : (kSubDrop + 0.1) * style.size;
    return {p.x, p.y - 0.76 * style.size, p.x + w, p.y + below};
}

void draw_label(SheetCanvas& c, Vec2 p, const Label& l, TextStyle style) {
    double x = p.x + draw_text(c, p, l.base, style);
    if (!l.sub.empty()) {
        TextStyle sub = style;
        sub.size *= kSubScale;
        x += draw_text(c, {x, p.y + kSubDrop * style.size}, l.sub, sub);
    }
    draw_text(c, {x, p.y}, l.rest, style);
    if (c.record) {
        c.record->labels.push_back(whole_text(l));
        c.record->label_boxes.push_back(label_box(c, l, style, p));
    }
}

namespace {

struct Choice {
    PageBox box{};
    double cost = 1e18;
};

// The candidate that covers least; later candidates pay a little for coming later, so
// that ties keep the order.
Choice cheapest(const Clearance& taken, const PageBox& probe, const std::vector<Vec2>& centres) {
    Choice best;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const PageBox box = box_at(centres[i], probe.width(), probe.height(), 0.5, 0.5);
        // Being i places later costs 0.01 * i, so a place ten positions on must cover at least 0.1
        // less to win. With no centres the cost stays at 1e18.
        const double cost = taken.box_cost(box) + 0.01 * static_cast<double>(i);
        if (cost < best.cost) best = {box, cost};
    }
    return best;
}

PageBox put_label(SheetCanvas& c, Clearance& taken, const Label& l, TextStyle style, const PageBox& probe,
                  const PageBox& box) {
    // The probe's top is negative, measured from a baseline at 0, so subtracting it turns the
    // box's top back into a baseline. The probe must come from this same label and style.
    draw_label(c, {box.left, box.top - probe.top}, l, style);
    taken.add_box(box);
    return box;
}

// Centres all around `at`, from `first` mm out in steps of 2.5 mm.
std::vector<Vec2> all_around(Vec2 at, double first) {
    std::vector<Vec2> centres;
    // Five rings of 16 centres, each starting to the right and turning clockwise on the page;
    // inner rings come first and so win ties.
    for (double r = first; r <= first + 10; r += 2.5)
        for (int k = 0; k < 16; ++k) {
            const double a = k * 3.14159265358979323846 / 8;
            centres.push_back(at + r * Vec2{std::cos(a), std::sin(a)});
        }
    return centres;
}

}  // namespace

PageBox place_label_at(SheetCanvas& c, Clearance& taken, const Label& l, TextStyle style,
                       const std::vector<Vec2>& centres) {
    const PageBox probe = label_box(c, l, style, {0, 0});
    const Choice near = cheapest(taken, probe, centres);
    // An empty list must return here, because front() below needs an element.
    if (near.cost < 1 || centres.empty()) return put_label(c, taken, l, style, probe, near.box);
    // Every place offered covers something: farther out, where a crowded figure (a
    // generated book's) leaves room.
    const Choice far = cheapest(taken, probe, all_around(centres.front(), 2.5));
    // Moving away has to save more than 0.5: with near at 1.20, a far cost of 0.60 wins but 0.75
    // does not.
    return put_label(c, taken, l, style, probe, far.cost + 0.5 < near.cost ? far.box : near.box);
}

PageBox place_label(SheetCanvas& c, Clearance& taken, const Label& l, TextStyle style, Vec2 anchor,
                    const std::vector<Vec2>& directions, double gap) {
    const PageBox probe = label_box(c, l, style, {0, 0});
    const double half_w = probe.width() / 2, half_h = probe.height() / 2;
    auto ring = [&](std::initializer_list<double> distances, const std::vector<Vec2>& dirs) {
        std::vector<Vec2> centres;
        for (double more : distances)
            for (Vec2 dir : dirs) {
                // For half sizes 3 by 1.5, a direction straight right gives 3 mm and a 45 degree
                // one min(4.24, 2.12) = 2.12 mm, before gap and extra distance. The 1e9 stands for
                // an edge that the direction never reaches.
                const Vec2 d = unit(dir);
                // Out along d until the label's edge is `gap` from the anchor.
                const double rx = std::fabs(d.x) > 1e-9 ? half_w / std::fabs(d.x) : 1e9;
                const double ry = std::fabs(d.y) > 1e-9 ? half_h / std::fabs(d.y) : 1e9;
                centres.push_back(anchor + (std::min(rx, ry) + gap + more) * d);
            }
        return centres;
    };
    // Near the anchor first, then farther out where the near places are taken.
    const Choice near = cheapest(taken, probe, ring({0.0, 2.5, 5.0}, directions));
    if (near.cost < 1) return put_label(c, taken, l, style, probe, near.box);
    // Everything near covers something: all around, farther out, where a crowded figure
    // (a generated book's) leaves room.
    const Choice far = cheapest(taken, probe, all_around(anchor, gap + std::max(half_w, half_h) + 1));
    return put_label(c, taken, l, style, probe, far.cost + 0.5 < near.cost ? far.box : near.box);
}

// Fills lines greedily, breaking only at spaces, and returns the baseline for whatever follows:
// two lines from y = 30 with step 5 return 40. Empty text draws nothing and returns p.y.
double draw_paragraph(SheetCanvas& c, Vec2 p, const std::string& utf8, TextStyle style, double width,
                      double step) {
    std::string line;
    double y = p.y;
    std::size_t at = 0;
    while (at <= utf8.size()) {
        std::size_t end = utf8.find(' ', at);
        if (end == std::string::npos) end = utf8.size();
        const std::string word = utf8.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        // A word wider than `width` still gets a line to itself and runs past the edge, since an
        // empty line accepts any word.
        if (!line.empty() && text_width(c, longer, style) > width) {
            draw_text(c, {p.x, y}, line, style);
            y += step;
            line = word;
        } else {
            line = longer;
        }
        at = end + 1;
    }
    if (!line.empty()) {
        draw_text(c, {p.x, y}, line, style);
        y += step;
    }
    return y;
}

std::string format_number(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string s = buffer;
    // Zeros are stripped only after a decimal point, so 10 with no decimals stays "10", while
    // "2.50" becomes "2.5" and "3.0" becomes "3".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative value can round to this: -0.04 with one decimal prints "-0.0", which is
    // stripped to "-0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace q4
