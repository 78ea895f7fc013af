// The bodies' outlines in model units, and what the symbols need to know of them: which
// way the lines leave a point, and how far the construction reaches.

#include "teacher/sheets/sheet_model.hpp"

#include <algorithm>
#include <cmath>

#include "data/variant_db.hpp"

namespace q4 {

namespace {

constexpr double kSame = 1e-6;  // model coordinates are whole or half units

bool near(Vec2 a, Vec2 b) { return length(a - b) < kSame; }
bool is_code(double v, double code) { return std::fabs(v - code) < 0.01; }

Vec2 point_xy(int v, int body, int slot, const VariantBook& book) {
    const Pair p = DbPointXY(v, body, slot, book);
    return {p.at(1), p.at(2)};
}

}  // namespace

// Repeated strokes (an outline that goes out and back along a line) are kept once.
std::vector<SheetSegment> body_outline(int v, int body, const VariantBook& book) {
    const Outline prog = DbBodyOutline(v, body, book);
    const int count = DbPointCount(v, body, book);
    std::vector<SheetSegment> out;
    auto add = [&out](Vec2 a, Vec2 b) {
        if (near(a, b)) return;
        for (const SheetSegment& s : out)
            if ((near(s.a, a) && near(s.b, b)) || (near(s.a, b) && near(s.b, a))) return;
        out.push_back({a, b});
    };
    Vec2 at = point_xy(v, body, 1, book);
    int n = 1;
    for (int k = 1; k <= Outline::size();) {
        const double c = prog.at(k);
        if (is_code(c, -6)) break;
        if (is_code(c, -5)) {
            if (++n > count) break;
            const Vec2 to = point_xy(v, body, n, book);
            add(at, to);
            at = to;
            ++k;
            continue;
        }
        if (k + 1 > Outline::size()) break;
        const double len = prog.at(k + 1);
        Vec2 step;
        if (is_code(c, -1)) step = {len, 0};
        else if (is_code(c, -2)) step = {0, len};
        else if (is_code(c, -3)) step = {-len, 0};
        else if (is_code(c, -4)) step = {0, -len};
        else break;
        add(at, at + step);
        at = at + step;
        k += 2;
    }
    return out;
}

std::vector<Vec2> outline_directions(const SheetModel& m, int body, Vec2 at) {
    std::vector<Vec2> out;
    auto add = [&out](Vec2 d) {
        const Vec2 u = unit(d);
        for (Vec2 e : out)
            if (near(e, u)) return;
        out.push_back(u);
    };
    for (const SheetSegment& s : m.bodies.at(static_cast<std::size_t>(body - 1)).outline) {
        if (near(s.a, at)) add(s.b - at);
        else if (near(s.b, at)) add(s.a - at);
        else if (distance_to_segment(at, s.a, s.b) < kSame) {
            add(s.a - at);
            add(s.b - at);
        }
    }
    return out;
}

ModelBounds model_bounds(const SheetModel& m) {
    ModelBounds b{m.points.front().at, m.points.front().at};
    auto take = [&b](Vec2 p) {
        b.low = {std::min(b.low.x, p.x), std::min(b.low.y, p.y)};
        b.high = {std::max(b.high.x, p.x), std::max(b.high.y, p.y)};
    };
    for (const SheetPoint& p : m.points) take(p.at);
    for (const SheetBody& body : m.bodies)
        for (const SheetSegment& s : body.outline) {
            take(s.a);
            take(s.b);
        }
    return b;
}

}  // namespace q4
