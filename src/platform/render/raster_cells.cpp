#include "platform/render/raster_cells.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace q4 {

namespace {

constexpr int kW = 640;
constexpr int kH = 200;

// Braille dots of a cell: two columns of four, numbered as the Unicode block does.
constexpr std::array<std::array<int, 2>, 4> kBrailleBit{
    {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}}};

// Quadrant characters by their filled quarters: 1 top left, 2 top right, 4 bottom left,
// 8 bottom right.
constexpr std::array<char32_t, 16> kQuadrant{U' ',    U'\u2598', U'\u259D', U'\u2580',
                                             U'\u2596', U'\u258C', U'\u259E', U'\u259B',
                                             U'\u2597', U'\u259A', U'\u2590', U'\u259C',
                                             U'\u2584', U'\u2599', U'\u259F', U'\u2588'};

// From this share of pixels of other colours on (24 of a block's 64), a cell shows areas
// rather than lines.
constexpr int kAreaPixels = 24;
constexpr int kBlockPixels = 64;

// The source pixels [lo, hi) under part `i` of `parts` equal parts of `length` pixels.
// The parts side by side hold every pixel once; a part narrower than a pixel (a picture
// shown larger than the page) takes the pixel under its middle, so that no part is empty.
struct Span {
    int lo, hi;
};
Span span(int i, int parts, int length) {
    const auto at = [&](long long k) { return static_cast<int>(k * length / parts); };
    Span s{at(i), at(i + 1)};
    if (s.hi <= s.lo) {
        s.lo = static_cast<int>((2LL * i + 1) * length / (2LL * parts));
        s.hi = s.lo + 1;
    }
    return s;
}

// The part of the drawing one cell shows, and what it is made of.
class CellPart {
public:
    CellPart(const IndexedImage& drawing, const std::array<int, 16>& total, GridSize size,
             int col, int row)
        : drawing_(drawing), size_(size), col_(col), row_(row),
          x_(span(col, size.cols, kW)), y_(span(row, size.rows, kH)) {
        for (int y = y_.lo; y < y_.hi; ++y)
            for (int x = x_.lo; x < x_.hi; ++x) ++count_[drawing.at(x, y) & 15];
        auto better = [&](int a, int b) {  // is colour a a better choice than b?
            if (count_[static_cast<std::size_t>(a)] != count_[static_cast<std::size_t>(b)])
                return count_[static_cast<std::size_t>(a)] > count_[static_cast<std::size_t>(b)];
            return total[static_cast<std::size_t>(a)] > total[static_cast<std::size_t>(b)];
        };
        for (int c = 1; c < 16; ++c)
            if (better(c, main_)) main_ = c;
        second_ = main_ == 0 ? 1 : 0;
        for (int c = 0; c < 16; ++c)
            if (c != main_ && better(c, second_)) second_ = c;
    }

    TermCell cell() const {
        TermCell cell;
        cell.bg = static_cast<std::uint8_t>(main_);
        cell.fg = count_[static_cast<std::size_t>(second_)] ? static_cast<std::uint8_t>(second_) : 15;
        const int area = (x_.hi - x_.lo) * (y_.hi - y_.lo);
        const int others = area - count_[static_cast<std::size_t>(main_)];
        char32_t ch = U' ';
        if (others * kBlockPixels >= kAreaPixels * area) ch = quadrants();
        if (others > 0 && ch == U' ') ch = braille();
        cell.ch = ch;
        return cell;
    }

private:
    // Pixels not of the main colour, and all pixels, in the source rectangle xs x ys.
    std::pair<int, int> off_pixels(Span xs, Span ys) const {
        int n = 0;
        for (int y = ys.lo; y < ys.hi; ++y)
            for (int x = xs.lo; x < xs.hi; ++x) n += (drawing_.at(x, y) & 15) != main_;
        return {n, (xs.hi - xs.lo) * (ys.hi - ys.lo)};
    }

    char32_t quadrants() const {
        int quarters = 0;
        for (int q = 0; q < 4; ++q) {
            const auto [n, all] = off_pixels(span(2 * col_ + q % 2, 2 * size_.cols, kW),
                                             span(2 * row_ + q / 2, 2 * size_.rows, kH));
            if (2 * n >= all) quarters |= 1 << q;
        }
        return kQuadrant[static_cast<std::size_t>(quarters)];
    }

    char32_t braille() const {
        int bits = 0;
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                if (off_pixels(span(2 * col_ + dx, 2 * size_.cols, kW),
                               span(4 * row_ + dy, 4 * size_.rows, kH))
                        .first)
                    bits |= kBrailleBit[static_cast<std::size_t>(dy)][static_cast<std::size_t>(dx)];
        return static_cast<char32_t>(0x2800 + bits);
    }

    const IndexedImage& drawing_;
    GridSize size_;
    int col_, row_;
    Span x_, y_;
    std::array<int, 16> count_{};
    int main_ = 0, second_ = 1;
};

// Each text as one row of characters, centred on where it stood on the page; a cell that
// an earlier text took keeps it.
void place_texts(const std::vector<PageText>& texts, GridSize size, CellGrid& grid) {
    std::vector<char> taken(static_cast<std::size_t>(size.cols) * size.rows, 0);
    for (const PageText& t : texts) {
        const int n = std::min(static_cast<int>(t.chars.size()), size.cols);
        const int row = static_cast<int>(static_cast<long long>(t.y + 4) * size.rows / kH);
        const double centre = (t.x + 4.0 * static_cast<double>(t.chars.size())) * size.cols / kW;
        const int first = std::clamp(static_cast<int>(std::floor(centre - n / 2.0 + 0.5)), 0,
                                     size.cols - n);
        for (int k = 0; k < n; ++k) {
            const std::size_t cell = static_cast<std::size_t>(row) * size.cols + first + k;
            if (taken[cell]) continue;
            taken[cell] = 1;
            grid.at(first + k, row) = TermCell{t.chars[static_cast<std::size_t>(k)], t.fg, t.bg, false};
        }
    }
}

}  // namespace

GridSize picture_grid(int cols, int rows) {
    cols = std::clamp(cols, CellGrid::kCols, kW);
    rows = std::clamp(rows, CellGrid::kRows, kH);
    if (cols * CellGrid::kRows <= rows * CellGrid::kCols)
        return GridSize{cols, cols * CellGrid::kRows / CellGrid::kCols};
    return GridSize{rows * CellGrid::kCols / CellGrid::kRows, rows};
}

CellGrid RasterCells::convert(const IndexedImage& page, GridSize size) {
    const FoundTexts found = texts_.find(page);
    std::array<int, 16> total{};
    for (std::uint8_t p : found.drawing.px) ++total[p & 15];
    CellGrid grid(size.cols, size.rows);
    for (int row = 0; row < size.rows; ++row)
        for (int col = 0; col < size.cols; ++col)
            grid.at(col, row) = CellPart(found.drawing, total, size, col, row).cell();
    place_texts(found.texts, size, grid);
    return grid;
}

}  // namespace q4
