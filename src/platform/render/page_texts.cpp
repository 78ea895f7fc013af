#include "platform/render/page_texts.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "platform/render/text_scripts.hpp"

namespace q4 {

namespace {

constexpr int kW = 640;
constexpr int kH = 200;
constexpr int kWords = kW / 64 + 1;  // one spare word so that a window may cross the end
constexpr int kRowWords = kW / 64;
// The most empty boxes between two words of one text.
constexpr int kMaxGap = 3;

constexpr std::uint64_t kLeftColumn = 0x8080808080808080ull;
constexpr std::uint64_t kRightColumn = 0x0101010101010101ull;
constexpr std::uint64_t kBorder = 0xFF000000000000FFull | kLeftColumn | kRightColumn;

// The bit of pixel (x, y) of a box in the layout of glyph_bits.
constexpr std::uint64_t box_bit(int x, int y) { return std::uint64_t{1} << (63 - (y * 8 + x)); }

bool is_letter_or_digit(char32_t c) {
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
        return true;
    if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
    return (c >= 0x391 && c <= 0x3C9) || (c >= 0x400 && c <= 0x45F);
}

bool any_letter_or_digit(const std::vector<char32_t>& chars) {
    return std::any_of(chars.begin(), chars.end(), is_letter_or_digit);
}

// The pixels of `free` that a walk from the box's edge reaches without crossing the rest.
std::uint64_t reached_from_edge(std::uint64_t free) {
    std::uint64_t reach = free & kBorder;
    for (;;) {
        const std::uint64_t grown =
            (reach | ((reach >> 1) & ~kLeftColumn) | ((reach << 1) & ~kRightColumn) |
             (reach << 8) | (reach >> 8)) &
            free;
        if (grown == reach) return reach;
        reach = grown;
    }
}

// Whether a glyph that reaches from edge to edge of the box at (x, y) is rather a piece
// of a line that goes on beyond the box: two pixels on in the glyph's colour, past an
// edge it touches. One pixel is not enough, as the next letter may begin right there (the
// foot of Щ touches an М beside it).
bool line_goes_on(const IndexedImage& page, int x, int y, std::uint64_t bits, int fg) {
    const TouchedEdges t = touched_edges(bits);
    auto ink = [&](int px, int py) {
        return px >= 0 && px < kW && py >= 0 && py < kH && page.at(px, py) == fg;
    };
    for (int i = 0; i < 8; ++i) {
        if (t.left_and_right &&
            (((bits & box_bit(0, i)) && ink(x - 1, y + i) && ink(x - 2, y + i)) ||
             ((bits & box_bit(7, i)) && ink(x + 8, y + i) && ink(x + 9, y + i))))
            return true;
        if (t.top_and_bottom &&
            (((bits & box_bit(i, 0)) && ink(x + i, y - 1) && ink(x + i, y - 2)) ||
             ((bits & box_bit(i, 7)) && ink(x + i, y + 8) && ink(x + i, y + 9))))
            return true;
    }
    return false;
}

// The pixels of colour c in the ring of pixels just outside the box at (x, y).
int ring_pixels(const IndexedImage& page, int x, int y, int c) {
    int n = 0;
    auto count = [&](int px, int py) {
        n += px >= 0 && px < kW && py >= 0 && py < kH && page.at(px, py) == c;
    };
    for (int i = 0; i < 8; ++i) {
        count(x + i, y - 1);
        count(x + i, y + 8);
        count(x - 1, y + i);
        count(x + 8, y + i);
    }
    return n;
}

}  // namespace

void PageTextFinder::build_planes(const IndexedImage& page) {
    planes_.assign(static_cast<std::size_t>(16 * kH * kWords), 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int c = page.at(x, y) & 15;
            planes_[static_cast<std::size_t>((c * kH + y) * kWords + (x >> 6))] |=
                std::uint64_t{1} << (63 - (x & 63));
        }
}

std::uint8_t PageTextFinder::dots(int colour, int x, int y) const {
    const std::uint64_t* w = &planes_[static_cast<std::size_t>((colour * kH + y) * kWords)];
    const int k = x >> 6;
    const int s = x & 63;
    const std::uint64_t v = s ? (w[k] << s) | (w[k + 1] >> (64 - s)) : w[k];
    return static_cast<std::uint8_t>(v >> 56);
}

std::uint64_t PageTextFinder::box_bits(int colour, int x, int y) const {
    std::uint64_t bits = 0;
    for (int r = 0; r < 8; ++r) bits = (bits << 8) | dots(colour, x, y + r);
    return bits;
}

// Marks, for every row, the columns where a character box could start and would not
// be all one colour: a box that starts there has a pixel differing from its right or its
// lower neighbour within its 8x8 pixels. Most of a drawing is empty, so most boxes are
// skipped without a look.
void PageTextFinder::mark_busy_boxes(const IndexedImage& page) {
    std::vector<std::uint64_t> edges(static_cast<std::size_t>(kH * kRowWords), 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint8_t c = page.at(x, y);
            const bool right = x + 1 < kW && page.at(x + 1, y) != c;
            const bool down = y + 1 < kH && page.at(x, y + 1) != c;
            if (right || down)
                edges[static_cast<std::size_t>(y * kRowWords + x / 64)] |= std::uint64_t{1}
                                                                           << (x % 64);
        }
    busy_.assign(static_cast<std::size_t>(kH * kRowWords), 0);
    for (int y = 0; y + 8 <= kH; ++y) {
        std::array<std::uint64_t, kRowWords + 1> any{};
        for (int r = 0; r < 8; ++r)
            for (int w = 0; w < kRowWords; ++w)
                any[static_cast<std::size_t>(w)] |=
                    edges[static_cast<std::size_t>((y + r) * kRowWords + w)];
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

// The box at (x, y) read as a character in some colour, if it is one.
bool PageTextFinder::read_box(const IndexedImage& page, int x, int y, Found& out) const {
    // The dots are in the colour of the box's first pixel or in the first other colour
    // met row by row: where the first pixel is background, the first one that is not is
    // a dot, as a hole the dots close in always lies below one of them.
    const int corner = page.at(x, y) & 15;
    int other = -1;
    for (int r = 0; r < 8 && other < 0; ++r)
        for (int i = 0; i < 8 && other < 0; ++i)
            if ((page.at(x + i, y + r) & 15) != corner) other = page.at(x + i, y + r) & 15;
    if (other < 0) return false;
    bool any = false;
    int best_around = 0;
    for (const int fg : {other, corner}) {
        std::uint64_t bits = 0;
        bool possible = true;
        for (int r = 0; r < 8 && possible; ++r) {
            const std::uint8_t d = dots(fg, x, y + r);
            possible = glyphs_.row_possible(r, d);
            bits = (bits << 8) | d;
        }
        if (!possible) continue;
        const std::vector<char32_t>* chars = glyphs_.find(bits);
        bool edged = false;
        if (!chars) {
            chars = glyphs_.find_edged(bits);
            edged = chars != nullptr;
        }
        if (!chars) continue;
        // What the dots leave open to the edge of the box is the background, all of one
        // colour; what they close in may be of another.
        const std::uint64_t open = reached_from_edge(~bits);
        if (!open) continue;
        const int first = std::countl_zero(open);
        const int bg = page.at(x + first % 8, y + first / 8) & 15;
        if (open & ~box_bits(bg, x, y)) continue;
        if (edged && line_goes_on(page, x, y, bits, fg)) continue;
        // Of two readings (a light letter on dark, or the dark around it), the one whose
        // background goes on around the box, else the one with fewer dots.
        const int around = ring_pixels(page, x, y, bg);
        if (any && (around < best_around ||
                    (around == best_around && std::popcount(bits) >= std::popcount(out.bits))))
            continue;
        out = Found{x, y, bits, ~bits & ~open, static_cast<std::uint8_t>(fg),
                    static_cast<std::uint8_t>(bg), chars, -1, 1};
        best_around = around;
        any = true;
    }
    return any;
}

void PageTextFinder::find_candidates(const IndexedImage& page) {
    found_.clear();
    mark_busy_boxes(page);
    for (int y = 0; y + 8 <= kH; ++y)
        for (int w = 0; w < kRowWords; ++w)
            for (std::uint64_t m = busy_[static_cast<std::size_t>(y * kRowWords + w)]; m; m &= m - 1) {
                const int x = w * 64 + std::countr_zero(m);
                if (x + 8 > kW) break;
                Found f;
                if (read_box(page, x, y, f)) found_.push_back(f);
            }
}

// Each character is linked to the next one of its text: in the same row of pixels, in
// its colours, 8 pixels on or up to kMaxGap empty boxes of its background further.
void PageTextFinder::link_texts(const IndexedImage& page) {
    at_.assign(static_cast<std::size_t>(kW * kH), -1);
    for (std::size_t i = 0; i < found_.size(); ++i)
        at_[static_cast<std::size_t>(found_[i].y * kW + found_[i].x)] = static_cast<int>(i);
    for (Found& f : found_) {
        for (int gap = 0; gap <= kMaxGap; ++gap) {
            const int x = f.x + 8 * (gap + 1);
            if (x + 8 > kW) break;
            const int j = at_[static_cast<std::size_t>(f.y * kW + x)];
            if (j < 0) continue;
            const Found& g = found_[static_cast<std::size_t>(j)];
            bool blank = g.fg == f.fg && g.bg == f.bg;
            for (int y = f.y; y < f.y + 8 && blank; ++y)
                for (int px = f.x + 8; px < x && blank; ++px) blank = page.at(px, y) == f.bg;
            if (blank) f.right = j;
            break;
        }
    }
    std::vector<int> left(found_.size(), -1);
    for (std::size_t i = 0; i < found_.size(); ++i)
        if (found_[i].right >= 0) left[static_cast<std::size_t>(found_[i].right)] = static_cast<int>(i);
    for (std::size_t i = 0; i < found_.size(); ++i) {
        int n = 1;
        for (int j = left[i]; j >= 0; j = left[static_cast<std::size_t>(j)]) ++n;
        for (int j = found_[i].right; j >= 0; j = found_[static_cast<std::size_t>(j)].right) ++n;
        found_[i].chain = n;
    }
}

void PageTextFinder::select_texts() {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < found_.size(); ++i) {
        const Found& f = found_[i];
        // A lone dash, dot or stroke is more likely a piece of a drawing than a text.
        if (f.chain == 1 && !any_letter_or_digit(*f.chars)) continue;
        order.push_back(i);
    }
    // Longer texts first: a row of characters is almost never an accident of the drawing.
    // Of equal ones the reading lower on the page, which puts the dots higher in their box
    // (P rather than p two rows up).
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (found_[a].chain != found_[b].chain) return found_[a].chain > found_[b].chain;
        return found_[a].y > found_[b].y;
    });
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(kW * kH), 0);
    accepted_.clear();
    for (std::size_t i : order) {
        const Found& f = found_[i];
        bool free = true;
        for (int r = 0; r < 8 && free; ++r)
            for (int x = 0; x < 8 && free; ++x)
                free = !taken[static_cast<std::size_t>((f.y + r) * kW + f.x + x)];
        if (!free) continue;
        for (int r = 0; r < 8; ++r)
            for (int x = 0; x < 8; ++x) taken[static_cast<std::size_t>((f.y + r) * kW + f.x + x)] = 1;
        accepted_.push_back(i);
    }
}

// The accepted characters joined into texts by their links; a text with no letter or
// digit in it (a dashed line read as dashes) is drawing.
std::vector<PageText> PageTextFinder::gather_texts() const {
    std::vector<char> accepted(found_.size(), 0);
    for (std::size_t i : accepted_) accepted[i] = 1;
    std::vector<char> has_left(found_.size(), 0);
    for (std::size_t i : accepted_) {
        const int r = found_[i].right;
        if (r >= 0 && accepted[static_cast<std::size_t>(r)]) has_left[static_cast<std::size_t>(r)] = 1;
    }
    std::vector<PageText> texts;
    std::vector<TextCandidates> candidates;
    for (std::size_t i = 0; i < found_.size(); ++i) {
        if (!accepted[i] || has_left[i]) continue;
        const Found& f = found_[i];
        TextCandidates c{f.x, f.y, {}};
        bool letters = false;
        int last_x = f.x - 8;
        for (int j = static_cast<int>(i); j >= 0 && accepted[static_cast<std::size_t>(j)];
             j = found_[static_cast<std::size_t>(j)].right) {
            const Found& g = found_[static_cast<std::size_t>(j)];
            for (int x = last_x + 8; x < g.x; x += 8) c.boxes.push_back(nullptr);
            c.boxes.push_back(g.chars);
            letters = letters || any_letter_or_digit(*g.chars);
            last_x = g.x;
        }
        if (!letters) continue;
        texts.push_back(PageText{f.x, f.y, {}, f.fg, f.bg});
        candidates.push_back(std::move(c));
    }
    std::vector<std::u32string> spelt = spell_texts(candidates);
    for (std::size_t k = 0; k < texts.size(); ++k) texts[k].chars = std::move(spelt[k]);
    return texts;
}

FoundTexts PageTextFinder::find(const IndexedImage& page) {
    FoundTexts out;
    out.drawing = page;
    found_.clear();
    accepted_.clear();
    if (glyphs_.empty()) return out;
    build_planes(page);
    find_candidates(page);
    link_texts(page);
    select_texts();
    out.texts = gather_texts();
    // The dots of a found character no longer belong to the drawing around it.
    for (const PageText& t : out.texts)
        for (std::size_t k = 0; k < t.chars.size(); ++k) {
            const int x = t.x + 8 * static_cast<int>(k);
            if (t.chars[k] == U' ') continue;  // a blank between words
            const int j = at_[static_cast<std::size_t>(t.y * kW + x)];
            const Found& f = found_[static_cast<std::size_t>(j)];
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if ((f.bits | f.holes) & box_bit(c, r)) out.drawing.at(f.x + c, f.y + r) = f.bg;
        }
    std::stable_sort(out.texts.begin(), out.texts.end(), [](const PageText& a, const PageText& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return out;
}

}  // namespace q4
