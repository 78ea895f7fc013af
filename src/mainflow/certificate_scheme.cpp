// The scheme part of the certificate: the whole construction, drawn as the scheme drawing
// draws it (its outline corners, the dots and the 8x8 letters), inside every quarter of
// both layouts and clear of its neighbours, and no letter over another.

#include <algorithm>
#include <string>
#include <vector>

#include "data/load_variant.hpp"
#include "graphics/scheme_drawing.hpp"
#include "mainflow/book_certificate.hpp"

namespace q4 {

namespace {

constexpr int kFrameRight[] = {637, 476};  // inside the frame lines: bodies, reactions layout
constexpr int kKeyBarTop = 188;
constexpr int kQuarterHeight = 95;

std::string text(const char* what, int value) { return std::string(what) + " " + std::to_string(value); }

// The reactions layout's shift and the limits of a quarter, as place_origin puts them.
struct Quarters {
    int left_dx, right_dx, right_edge;
};

Quarters quarters(int v, int layout) {
    const SchemeShift shift = reactions_shift(v);
    if (layout == 0) return {0, 320, kFrameRight[0]};
    return {-shift.left, 320 - shift.right, kFrameRight[1]};
}

}  // namespace

void PixelBox::add(int x, int y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
}

PixelBox scheme_box(const WorkingModel& m) {
    // The thick outline lines, the yellow dot and the letter of every point.
    PixelBox box;
    for (int body = 1; body <= 3; ++body) {
        for (const PixelPoint& c : outline_pixels(m, body, {0, 0})) {
            box.add(c.x - 1, c.y - 1);
            box.add(c.x + 1, c.y + 1);
        }
        for (int p = 1; p <= m.PointCount.at(body); ++p) {
            const PixelPoint at = point_pixel(m, {0, 0}, body, p);
            box.add(at.x - 3, at.y - 1);
            box.add(at.x + 3, at.y + 1);
            box.add(at.x + 5, at.y - 9);
            box.add(at.x + 12, at.y - 2);
        }
    }
    return box;
}

std::optional<std::array<int, 2>> fitting_origin(const PixelBox& box, int v) {
    int lo = -(1 << 20), hi = 1 << 20;
    for (int layout = 0; layout < 2; ++layout) {
        const Quarters q = quarters(v, layout);
        if (q.right_dx + box.x0 - (q.left_dx + box.x1) < 4) return std::nullopt;
        lo = std::max(lo, 2 - q.left_dx - box.x0);
        hi = std::min(hi, q.right_edge - q.right_dx - box.x1);
    }
    const int top = 2 - box.y0, bottom = kKeyBarTop - kQuarterHeight - box.y1;
    if (lo > hi || top > bottom || kQuarterHeight + box.y0 - box.y1 < 3) return std::nullopt;
    return std::array<int, 2>{(lo + hi) / 2, (top + bottom) / 2};
}

CertificateCheck scheme_check(const VariantBook& book, int v) {
    CertificateCheck check{"schemes", false, {}};
    WorkingModel m;
    load_variant(m, v, book);
    const PixelBox box = scheme_box(m);
    struct Letter {
        char letter;
        PixelPoint at;
    };
    std::vector<Letter> letters;
    for (int body = 1; body <= 3; ++body)
        for (int p = 1; p <= m.PointCount.at(body); ++p)
            letters.push_back({m.PointLetter.at(body, p), point_pixel(m, {0, 0}, body, p)});
    for (std::size_t i = 0; i < letters.size(); ++i)
        for (std::size_t j = i + 1; j < letters.size(); ++j) {
            const Letter& a = letters[i];
            const Letter& b = letters[j];
            if (a.at == b.at) continue;  // one point of two bodies: one letter drawn twice
            if (std::abs(a.at.x - b.at.x) < 9 && std::abs(a.at.y - b.at.y) < 9) {
                check.detail = std::string("the letters ") + a.letter + " and " + b.letter + " overlap";
                return check;
            }
        }
    for (int layout = 0; layout < 2; ++layout) {
        const Quarters q = quarters(v, layout);
        const int left_dx = q.left_dx, right_dx = q.right_dx;
        const std::string where = layout == 0 ? "in the bodies layout" : "in the reactions layout";
        const int x0 = m.SchemeOriginX + left_dx + box.x0, x1 = m.SchemeOriginX + right_dx + box.x1;
        const int y0 = m.SchemeOriginY + box.y0, y1 = m.SchemeOriginY + kQuarterHeight + box.y1;
        if (x0 < 2 || y0 < 2 || x1 > q.right_edge || y1 > kKeyBarTop) {
            check.detail = "the scheme leaves its quarter " + where + " (" + text("x", x0) + ".." +
                           std::to_string(x1) + ", " + text("y", y0) + ".." + std::to_string(y1) + ")";
            return check;
        }
        if (right_dx + box.x0 - (left_dx + box.x1) < 4 || kQuarterHeight + box.y0 - box.y1 < 3) {
            check.detail = "the schemes of neighbouring quarters meet " + where;
            return check;
        }
    }
    check.passed = true;
    check.detail = std::to_string(box.x1 - box.x0 + 1) + " x " + std::to_string(box.y1 - box.y0 + 1) + " pixels";
    return check;
}

}  // namespace q4
