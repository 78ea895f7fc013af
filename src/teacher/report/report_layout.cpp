/*
 * Places text, bars and tables on the report's pages from the top down. ReportPages holds the only
 * state, the current height and the page count, and each draw function moves that height on by
 * what it used. A piece must ask room_for before it draws, since drawing itself never checks the
 * bottom. Long text is cut to its width, not wrapped, so each row has one fixed height.
 */
#include "teacher/report/report_layout.hpp"

#include <algorithm>

#include "platform/utf8.hpp"

namespace q4 {

namespace {

constexpr double kRowMm = 6;
constexpr double kBarMm = 4.2;
constexpr double kLabelColumnMm = 52;
// Kept free to the right of the longest bar for its number.
constexpr double kValueRoomMm = 14;
constexpr TextStyle kText{3.2, false, 0};
constexpr TextStyle kHeader{2.7, true, 0};
constexpr TextStyle kTitle{4.2, true, 0};
constexpr TextStyle kHeading{6, true, 0};

double content_width() { return kPageWidthMm - 2 * kMarginMm; }

// Names and paths come from the files read: cairo refuses a string that is not UTF-8 and
// would fail the whole document, so a byte that is not stands as U+FFFD.
std::string fitted(SheetCanvas& c, const std::string& text, TextStyle style, double width) {
    std::u32string chars = utf8_decode(text);
    const std::string whole = utf8_encode(chars);
    if (text_width(c, whole, style) <= width) return whole;
    // Drops one character at a time and measures again with the "…" included. Whole code points
    // are removed, so a Cyrillic letter is never split. When nothing fits, the "…" alone is
    // returned, whatever the width.
    while (!chars.empty()) {
        chars.pop_back();
        const std::string cut = utf8_encode(chars) + "…";
        if (text_width(c, cut, style) <= width) return cut;
    }
    return "…";
}

// Draws one cell per column: a missing cell stays blank and a surplus one is not drawn. The caller
// must have made room for the row.
void draw_row(ReportPages& p, const std::vector<Column>& columns, const std::vector<std::string>& cells,
              TextStyle style) {
    SheetCanvas& c = p.canvas();
    double x = kMarginMm;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& col = columns[i];
        const std::string text = fitted(c, i < cells.size() ? cells[i] : "", style, col.width - 2);
        // The last 2 mm of a column are a gap to the next. A 6 mm number in a 25 mm column that
        // starts at 20 is drawn from 20 + 25 - 2 - 6 = 37.
        const double at = col.right ? x + col.width - 2 - text_width(c, text, style) : x;
        draw_text(c, {at, p.y()}, text, style);
        x += col.width;
    }
    p.advance(kRowMm);
}

void rule(ReportPages& p, double width) {
    cairo_set_source_rgb(p.canvas().cr, 0, 0, 0);
    stroke_line(p.canvas().cr, {kMarginMm, p.y() - 4.3}, {kMarginMm + width, p.y() - 4.3}, kThinLineMm);
}

}  // namespace

// A piece that ends exactly at the bottom still fits: with the bottom at 282 and the height at
// 270, 12 mm stay on the page and 13 start a new one.
bool ReportPages::room_for(double mm) {
    if (y_ + mm <= kReportBottomMm) return false;
    new_page();
    return true;
}

void ReportPages::new_page() {
    cairo_show_page(c_.cr);
    y_ = kReportTopMm;
    ++pages_;
}

// Does not count a page: pages_ starts at 1, so the last page is already in it.
void ReportPages::finish() { cairo_show_page(c_.cr); }

void draw_heading(ReportPages& p, const std::string& text) {
    // The heading takes 14 of these 20 mm, which leaves a row of 6 under it on the same page.
    p.room_for(20);
    p.advance(4);
    draw_text(p.canvas(), {kMarginMm, p.y()}, text, kHeading);
    p.advance(10);
}

void draw_lines(ReportPages& p, const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        p.room_for(kRowMm);
        draw_text(p.canvas(), {kMarginMm, p.y()}, fitted(p.canvas(), l, kText, content_width()), kText);
        p.advance(kRowMm);
    }
    p.advance(2);
}

void draw_bar_chart(ReportPages& p, const std::string& title, const std::vector<Bar>& bars) {
    // Asks for the whole chart at once, so its rows need no check of their own: nine bars ask for
    // 12 + 54 = 66 mm.
    p.room_for(12 + kRowMm * static_cast<double>(bars.size()));
    SheetCanvas& c = p.canvas();
    draw_text(c, {kMarginMm, p.y()}, title, kTitle);
    p.advance(8);
    int largest = 0;
    for (const Bar& b : bars) largest = std::max(largest, b.value);
    const double left = kMarginMm + kLabelColumnMm;
    const double full = content_width() - kLabelColumnMm - kValueRoomMm;
    for (const Bar& b : bars) {
        draw_text(c, {kMarginMm, p.y()}, fitted(c, b.label, kText, kLabelColumnMm - 2), kText);
        // With all values zero there is no largest to divide by, and no bar is drawn. Otherwise 3
        // against a largest of 4 fills three quarters of the width.
        const double length = largest ? full * b.value / largest : 0;
        if (length > 0) {
            cairo_set_source_rgb(c.cr, kBarColour.r, kBarColour.g, kBarColour.b);
            // The bar reaches from 3.4 mm above the row's height to 0.8 below it, in line with the
            // label's text.
            cairo_rectangle(c.cr, left, p.y() - kBarMm + 0.8, length, kBarMm);
            cairo_fill(c.cr);
        }
        draw_text(c, {left + length + 1.5, p.y()}, std::to_string(b.value), kText);
        p.advance(kRowMm);
    }
    p.advance(6);
}

void draw_table(ReportPages& p, const std::string& title, const std::vector<Column>& columns,
                const std::vector<std::vector<std::string>>& rows) {
    double width = 0;
    for (const Column& col : columns) width += col.width;
    // Room for the title (8), the header (6) and three rows, so a title is not left alone at the
    // foot of a page.
    p.room_for(14 + 3 * kRowMm);
    if (!title.empty()) {
        draw_text(p.canvas(), {kMarginMm, p.y()}, title, kTitle);
        p.advance(8);
    }
    std::vector<std::string> header;
    for (const Column& col : columns) header.push_back(col.title);
    draw_row(p, columns, header, kHeader);
    rule(p, width);
    for (const std::vector<std::string>& cells : rows) {
        // Only a new page makes this true, and it then opens with the header again; the title is
        // not repeated.
        if (p.room_for(kRowMm)) {
            draw_row(p, columns, header, kHeader);
            rule(p, width);
        }
        draw_row(p, columns, cells, kText);
    }
    p.advance(6);
}

}  // namespace q4
