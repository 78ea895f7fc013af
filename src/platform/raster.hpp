#pragma once
// Four 640x200 pages of 16-colour pixels with the drawing operations the pictures use.
// Pure data: the front ends present the visible page, the recorder writes it to PNG.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace q4 {

enum class LineStyle { Solid, Dashed };

class Raster {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 200;
    static constexpr int kPages = 4;
    static constexpr int kXAspect = 4500;
    static constexpr int kYAspect = 10000;

    Raster();

    // Pages nobody will ever look at (a scripted run that records nothing): the drawing
    // operations below draw nothing, and the pages read as clear. The drawing state
    // (pages, colours, line, fill) still holds.
    void set_unseen() { unseen_ = true; }
    bool unseen() const { return unseen_; }

    // All pages cleared; drawing and visible page 0; colour 15, background 0, thin solid
    // lines, solid fill 15.
    void reset();
    void clear_page();

    void set_drawing_page(int page);
    void set_visible_page(int page);
    int drawing_page() const { return draw_page_; }
    int visible_page() const { return visible_page_; }

    void set_color(int c) { color_ = c & 15; }
    int color() const { return color_; }
    void set_background(int c) { background_ = c & 15; }
    int background() const { return background_; }
    void set_line(LineStyle style, int thickness);
    LineStyle line_style() const { return style_; }
    int line_thickness() const { return thickness_; }
    void set_fill(int c) { fill_ = c & 15; }
    int fill_color() const { return fill_; }

    void line(int x1, int y1, int x2, int y2);
    void rectangle(int x1, int y1, int x2, int y2);
    void bar(int x1, int y1, int x2, int y2);
    void flood_fill(int x, int y, int border);
    // Counter-clockwise elliptic arc, radii r across and r * x_aspect / y_aspect down.
    void arc(int x, int y, int start_deg, int end_deg, int r);
    // 8x8 characters with their top-left corner at (x, y), background left as it is.
    void text_at(int x, int y, std::string_view utf8);
    void put_pixel(int x, int y, int c);

    int pixel(int x, int y) const { return pixel(draw_page_, x, y); }
    int pixel(int page, int x, int y) const;
    // The colour index the student sees: colour 0 shows as the background colour.
    int shown_pixel(int page, int x, int y) const;
    const std::vector<std::uint8_t>& page(int p) const;
    // Puts back pixels taken earlier with page(p).
    void replace_page(int p, const std::vector<std::uint8_t>& pixels);
    // Puts back whole rows taken earlier from page(p), from row y down (rows.size() a
    // multiple of kWidth, ending at the bottom at the latest).
    void replace_rows(int p, int y, const std::vector<std::uint8_t>& rows);
    // One 8x8 character with an opaque ground, on page p, whatever the drawing state.
    void put_glyph(int p, int x, int y, char32_t c, int fg, int bg);

private:
    void plot(int x, int y, int c);
    void thin_line(int x1, int y1, int x2, int y2, bool dashed);
    // Page p's pixels, allocated (all 0) on first use. Inline: every plotted pixel asks.
    std::vector<std::uint8_t>& pixels(int p) const {
        auto& px = pages_[static_cast<std::size_t>(p)];
        if (px.empty()) [[unlikely]]
            px.assign(static_cast<std::size_t>(kWidth * kHeight), 0);
        return px;
    }

    // A page is allocated when it is first drawn on or read whole: a run that has not
    // opened the graphics screen yet (its start, a terminal or script run to the first
    // questions) touches none of their 512 kB. Allocation does not change what a page
    // holds, hence mutable.
    mutable std::array<std::vector<std::uint8_t>, kPages> pages_;

    int draw_page_ = 0;
    int visible_page_ = 0;
    int color_ = 15;
    int background_ = 0;
    int fill_ = 15;
    LineStyle style_ = LineStyle::Solid;
    int thickness_ = 1;
    bool unseen_ = false;
};

}  // namespace q4
