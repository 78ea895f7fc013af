#include "platform/render/raster_cells.hpp"

#include <algorithm>
#include <array>
#include <bit>

namespace q4 {

namespace {

constexpr int kW = 640;
constexpr int kH = 200;
constexpr int kWords = kW / 64 + 1;  // one spare word so that a window may cross the end

bool is_letter_or_digit(char32_t c) {
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
        return true;
    if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
    return (c >= 0x391 && c <= 0x3C9) || (c >= 0x400 && c <= 0x45F);
}

bool is_cyrillic(char32_t c) { return c >= 0x400 && c <= 0x45F; }

// Braille dots of a cell: two columns of four, numbered as the Unicode block does.
constexpr std::array<std::array<int, 2>, 4> kBrailleBit{
    {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}}};

// Quadrant characters by their filled quarters: 1 top left, 2 top right, 4 bottom left,
// 8 bottom right.
constexpr std::array<char32_t, 16> kQuadrant{U' ',    U'\u2598', U'\u259D', U'\u2580',
                                             U'\u2596', U'\u258C', U'\u259E', U'\u259B',
                                             U'\u2597', U'\u259A', U'\u2590', U'\u259C',
                                             U'\u2584', U'\u2599', U'\u259F', U'\u2588'};

// From this many pixels of the second colour on, a block shows areas rather than lines.
constexpr int kAreaPixels = 24;

}  // namespace

void RasterCells::build_planes(const IndexedImage& page) {
    planes_.assign(static_cast<std::size_t>(16 * kH * kWords), 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int c = page.at(x, y) & 15;
            planes_[static_cast<std::size_t>((c * kH + y) * kWords + (x >> 6))] |=
                std::uint64_t{1} << (63 - (x & 63));
        }
}

std::uint8_t RasterCells::dots(int colour, int x, int y) const {
    const std::uint64_t* w = &planes_[static_cast<std::size_t>((colour * kH + y) * kWords)];
    const int k = x >> 6;
    const int s = x & 63;
    const std::uint64_t v = s ? (w[k] << s) | (w[k + 1] >> (64 - s)) : w[k];
    return static_cast<std::uint8_t>(v >> 56);
}

// Marks, for every row, the columns where a character box could start and would not
// be all one colour: a box that starts there has a pixel differing from its right or its
// lower neighbour within its 8x8 pixels. Most of a drawing is empty, so most boxes are
// skipped without a look.
void RasterCells::mark_busy_boxes(const IndexedImage& page) {
    constexpr int kRowWords = kW / 64;
    std::vector<std::uint64_t> edges(static_cast<std::size_t>(kH * kRowWords), 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint8_t c = page.at(x, y);
            const bool right = x + 1 < kW && page.at(x + 1, y) != c;
            const bool down = y + 1 < kH && page.at(x, y + 1) != c;
            if (right || down)
                edges[static_cast<std::size_t>(y * kRowWords + x / 64)] |= std::uint64_t{1} << (x % 64);
        }
    busy_.assign(static_cast<std::size_t>(kH * kRowWords), 0);
    for (int y = 0; y + 8 <= kH; ++y) {
        std::array<std::uint64_t, kRowWords + 1> any{};
        for (int r = 0; r < 8; ++r)
            for (int w = 0; w < kRowWords; ++w) any[static_cast<std::size_t>(w)] |= edges[static_cast<std::size_t>((y + r) * kRowWords + w)];
        // A box starting at x holds columns x..x+7: an edge at x+k marks the starts x+k-7..x+k.
        for (int w = 0; w < kRowWords; ++w) {
            std::uint64_t m = 0;
            for (int k = 0; k < 8; ++k) {
                const std::uint64_t lo = any[static_cast<std::size_t>(w)] >> k;
                const std::uint64_t hi = k ? any[static_cast<std::size_t>(w + 1)] << (64 - k) : 0;
                m |= lo | hi;
            }
            busy_[static_cast<std::size_t>(y * kRowWords + w)] = m;
        }
    }
}

void RasterCells::find_candidates(const IndexedImage& page) {
    constexpr int kRowWords = kW / 64;
    found_.clear();
    mark_busy_boxes(page);
    const int px = glyphs_.probe_x();
    const int py = glyphs_.probe_y();
    for (int y = 0; y + 8 <= kH; ++y)
        for (int w = 0; w < kRowWords; ++w)
            for (std::uint64_t m = busy_[static_cast<std::size_t>(y * kRowWords + w)]; m; m &= m - 1) {
                const int x = w * 64 + std::countr_zero(m);
                if (x + 8 > kW) break;
                const int bg = page.at(x + px, y + py);
                std::uint64_t bits = 0;
                bool possible = true;
                for (int r = 0; r < 8 && possible; ++r) {
                    const auto d = static_cast<std::uint8_t>(~dots(bg, x, y + r));
                    possible = glyphs_.row_possible(r, d);
                    bits = (bits << 8) | d;
                }
                if (!possible || bits == 0) continue;
                // Every pixel that is not background must have one colour, the first one's.
                const int first = std::countl_zero(bits);
                const int fg = page.at(x + first % 8, y + first / 8);
                std::uint64_t in_fg = 0;
                for (int r = 0; r < 8; ++r) in_fg = (in_fg << 8) | dots(fg, x, y + r);
                if (in_fg != bits) continue;
                const std::vector<char32_t>* chars = glyphs_.find(bits);
                if (!chars) continue;
                found_.push_back(Found{x, y, bits, static_cast<std::uint8_t>(fg),
                                       static_cast<std::uint8_t>(bg), chars, 1});
            }
}

void RasterCells::count_chains() {
    at_.assign(static_cast<std::size_t>(kW * kH), -1);
    for (std::size_t i = 0; i < found_.size(); ++i)
        at_[static_cast<std::size_t>(found_[i].y * kW + found_[i].x)] = static_cast<int>(i);
    auto neighbour = [&](const Found& f, int dx) -> const Found* {
        const int x = f.x + dx;
        if (x < 0 || x + 8 > kW) return nullptr;
        const int j = at_[static_cast<std::size_t>(f.y * kW + x)];
        if (j < 0 || found_[static_cast<std::size_t>(j)].fg != f.fg) return nullptr;
        return &found_[static_cast<std::size_t>(j)];
    };
    for (Found& f : found_) {
        int n = 1;
        for (const Found* g = neighbour(f, -8); g; g = neighbour(*g, -8)) ++n;
        for (const Found* g = neighbour(f, 8); g; g = neighbour(*g, 8)) ++n;
        f.chain = n;
    }
}

void RasterCells::select_texts() {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < found_.size(); ++i) {
        const Found& f = found_[i];
        // A lone dash, dot or stroke is more likely a piece of a drawing than a text.
        if (f.chain == 1 && std::none_of(f.chars->begin(), f.chars->end(), is_letter_or_digit))
            continue;
        order.push_back(i);
    }
    // Longer runs of characters first: a run is almost never an accident of the drawing.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return found_[a].chain > found_[b].chain;
    });
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(kW * kH), 0);
    std::array<bool, CellGrid::kCols * CellGrid::kRows> cell_taken{};
    accepted_.clear();
    for (std::size_t i : order) {
        const Found& f = found_[i];
        const int col = (f.x + 4) / 8;
        const int row = (f.y + 4) / 8;
        const auto cell = static_cast<std::size_t>(row * CellGrid::kCols + col);
        if (cell_taken[cell]) continue;
        bool free = true;
        for (int r = 0; r < 8 && free; ++r)
            for (int x = 0; x < 8 && free; ++x)
                free = !taken[static_cast<std::size_t>((f.y + r) * kW + f.x + x)];
        if (!free) continue;
        for (int r = 0; r < 8; ++r)
            for (int x = 0; x < 8; ++x)
                taken[static_cast<std::size_t>((f.y + r) * kW + f.x + x)] = 1;
        cell_taken[cell] = true;
        accepted_.push_back(i);
    }
    // From here on at_ finds accepted glyphs only.
    std::fill(at_.begin(), at_.end(), -1);
    for (std::size_t i : accepted_)
        at_[static_cast<std::size_t>(found_[i].y * kW + found_[i].x)] = static_cast<int>(i);
}

// Latin and Cyrillic share many patterns (А and A, Р and P); a word with a letter that is
// only Cyrillic is read as Cyrillic throughout.
char32_t RasterCells::pick_char(std::size_t index) const {
    const Found& f = found_[index];
    const std::vector<char32_t>& chars = *f.chars;
    if (chars.size() == 1) return chars.front();
    auto cyrillic_only = [](const Found& g) {
        return std::all_of(g.chars->begin(), g.chars->end(), is_cyrillic);
    };
    bool cyrillic_word = false;
    for (int dir : {-8, 8}) {
        for (int x = f.x + dir; x >= 0 && x + 8 <= kW && !cyrillic_word; x += dir) {
            const int j = at_[static_cast<std::size_t>(f.y * kW + x)];
            if (j < 0 || found_[static_cast<std::size_t>(j)].fg != f.fg) break;
            cyrillic_word = cyrillic_only(found_[static_cast<std::size_t>(j)]);
        }
    }
    if (cyrillic_word) {
        auto it = std::find_if(chars.begin(), chars.end(), is_cyrillic);
        if (it != chars.end()) return *it;
    }
    return chars.front();
}

// Blanks between the words of one text have no dots to be found by; where a text goes on
// after one to three empty character boxes on its own background, they are its spaces,
// so that the words read as one line and not as words over a strip of the drawing.
void RasterCells::fill_word_gaps(const IndexedImage& page, CellGrid& grid) const {
    constexpr int kMaxGap = 3;
    for (std::size_t i : accepted_) {
        const Found& f = found_[i];
        for (int gap = 1; gap <= kMaxGap; ++gap) {
            const int x = f.x + 8 * (gap + 1);
            if (x + 8 > kW) break;
            const int j = at_[static_cast<std::size_t>(f.y * kW + x)];
            if (j < 0) continue;
            const Found& g = found_[static_cast<std::size_t>(j)];
            if (g.fg != f.fg || g.bg != f.bg) break;
            bool blank = true;
            for (int y = f.y; y < f.y + 8 && blank; ++y)
                for (int px = f.x + 8; px < x && blank; ++px) blank = page.at(px, y) == f.bg;
            if (!blank) break;
            for (int k = 1; k <= gap; ++k) {
                TermCell& cell = grid.at((f.x + 8 * k + 4) / 8, (f.y + 4) / 8);
                cell = TermCell{U' ', f.fg, f.bg, false};
            }
            break;
        }
    }
}

CellGrid RasterCells::convert(const IndexedImage& page) {
    CellGrid grid;
    build_planes(page);
    found_.clear();
    accepted_.clear();
    if (!glyphs_.empty()) {
        find_candidates(page);
        count_chains();
        select_texts();
    }

    // The dots of a found character no longer belong to the drawing around it.
    IndexedImage rest = page;
    for (std::size_t i : accepted_) {
        const Found& f = found_[i];
        for (int r = 0; r < 8; ++r)
            for (int x = 0; x < 8; ++x)
                if (f.bits & (std::uint64_t{1} << (63 - (r * 8 + x))))
                    rest.at(f.x + x, f.y + r) = f.bg;
    }
    std::array<int, 16> total{};
    for (std::uint8_t p : rest.px) ++total[p & 15];

    for (int row = 0; row < CellGrid::kRows; ++row)
        for (int col = 0; col < CellGrid::kCols; ++col) {
            std::array<int, 16> count{};
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) ++count[rest.at(col * 8 + x, row * 8 + y) & 15];
            auto better = [&](int a, int b) {  // is colour a a better choice than b?
                if (count[static_cast<std::size_t>(a)] != count[static_cast<std::size_t>(b)])
                    return count[static_cast<std::size_t>(a)] > count[static_cast<std::size_t>(b)];
                return total[static_cast<std::size_t>(a)] > total[static_cast<std::size_t>(b)];
            };
            int main = 0;
            for (int c = 1; c < 16; ++c)
                if (better(c, main)) main = c;
            int second = main == 0 ? 1 : 0;
            for (int c = 0; c < 16; ++c)
                if (c != main && better(c, second)) second = c;
            TermCell& cell = grid.at(col, row);
            cell.bg = static_cast<std::uint8_t>(main);
            cell.fg =
                count[static_cast<std::size_t>(second)] ? static_cast<std::uint8_t>(second) : 15;
            const int others = 64 - count[static_cast<std::size_t>(main)];
            auto off = [&](int x, int y) { return rest.at(col * 8 + x, row * 8 + y) != main; };
            char32_t ch = U' ';
            if (others >= kAreaPixels) {
                int quarters = 0;
                for (int q = 0; q < 4; ++q) {
                    int n = 0;
                    for (int y = 0; y < 4; ++y)
                        for (int x = 0; x < 4; ++x) n += off((q % 2) * 4 + x, (q / 2) * 4 + y);
                    if (n >= 8) quarters |= 1 << q;
                }
                ch = kQuadrant[static_cast<std::size_t>(quarters)];
            }
            if (others > 0 && ch == U' ') {
                int braille = 0;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        bool any = false;
                        for (int y = 0; y < 2 && !any; ++y)
                            for (int x = 0; x < 4 && !any; ++x) any = off(dx * 4 + x, dy * 2 + y);
                        if (any)
                            braille |= kBrailleBit[static_cast<std::size_t>(dy)]
                                                  [static_cast<std::size_t>(dx)];
                    }
                ch = static_cast<char32_t>(0x2800 + braille);
            }
            cell.ch = ch;
        }

    for (std::size_t i : accepted_) {
        const Found& f = found_[i];
        TermCell& cell = grid.at((f.x + 4) / 8, (f.y + 4) / 8);
        cell = TermCell{pick_char(i), f.fg, f.bg, false};
    }
    fill_word_gaps(page, grid);
    return grid;
}

}  // namespace q4
