#pragma once
// The pages of the class report as they fill: A4 in millimetres, a running height that
// starts a new page when the next piece does not fit, and the two pieces every page is
// made of, bar charts and tables. Drawn on a SheetCanvas, in the sheets' typeface.

#include <string>
#include <vector>

#include "teacher/sheets/page_frame.hpp"
#include "teacher/sheets/sheet_canvas.hpp"

namespace q4 {

// The colour of every bar, and nothing else on the pages (tests find the bars by it).
struct Rgb {
    double r, g, b;
};
inline constexpr Rgb kBarColour{0.16, 0.38, 0.68};

inline constexpr double kReportTopMm = 20;
inline constexpr double kReportBottomMm = kPageHeightMm - 15;

// The pages of a PDF surface, filled from the top; the context is in millimetres.
class ReportPages {
public:
    explicit ReportPages(SheetCanvas& canvas) : c_(canvas) {}
    SheetCanvas& canvas() { return c_; }
    double y() const { return y_; }
    void advance(double mm) { y_ += mm; }
    // Starts a new page unless `mm` more fit on this one; true when it did.
    bool room_for(double mm);
    void new_page();
    // Ends the last page.
    void finish();
    int pages() const { return pages_; }

private:
    SheetCanvas& c_;
    double y_ = kReportTopMm;
    int pages_ = 1;
};

void draw_heading(ReportPages& p, const std::string& text);
// Plain lines of text at the left margin.
void draw_lines(ReportPages& p, const std::vector<std::string>& lines);

struct Bar {
    std::string label;
    int value = 0;  // >= 0; a zero draws no bar, only its value
};

// A titled chart of horizontal bars, one row each, a bar's length in proportion to its
// value (the largest fills the chart's width); the value stands after the bar. Kept on
// one page.
void draw_bar_chart(ReportPages& p, const std::string& title, const std::vector<Bar>& bars);

struct Column {
    std::string title;
    double width = 20;  // mm
    bool right = false; // numbers stand at the right of their cell
};

// A table under its title (none when empty) with its header, which is repeated on every
// page it goes on to. A cell too long for its column is cut with "…".
void draw_table(ReportPages& p, const std::string& title, const std::vector<Column>& columns,
                const std::vector<std::vector<std::string>>& rows);

}  // namespace q4
