#include "teacher/book/variant_draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "data/codes.hpp"
#include "data/load_variant.hpp"
#include "mainflow/book_certificate.hpp"

namespace q4 {

namespace {

// Coordinates in half units: every point of the book lies on the 0.5 grid.
struct Hu {
    int x = 0, y = 0;
    bool operator==(const Hu&) const = default;
};
Hu operator+(Hu a, Hu b) { return {a.x + b.x, a.y + b.y}; }

struct DraftPoint {
    char letter = 0;
    int kind = 0;
    Hu at;
    std::vector<int> unknowns;
};

// A body: its skeleton (the first point, maybe a corner, the last point, maybe an arm out
// to a constraint end) and the points on it.
struct DraftBody {
    std::vector<Hu> skeleton;
    std::vector<DraftPoint> points;
    bool armed = false;
};

// The grid points of the segment a-b, from a to b.
std::vector<Hu> grid_points(Hu a, Hu b) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    const int g = std::gcd(std::abs(dx), std::abs(dy));
    if (g == 0) return {a};
    std::vector<Hu> out;
    for (int i = 0; i <= g; ++i) out.push_back({a.x + i * dx / g, a.y + i * dy / g});
    return out;
}

// Where a point lies along the skeleton: the leg and the distance from its start; -1 when
// it is on none.
double along(const DraftBody& b, Hu p) {
    for (std::size_t i = 0; i + 1 < b.skeleton.size(); ++i) {
        const Hu s = b.skeleton[i], e = b.skeleton[i + 1];
        const long cross = static_cast<long>(e.x - s.x) * (p.y - s.y) - static_cast<long>(e.y - s.y) * (p.x - s.x);
        const bool inside = std::min(s.x, e.x) <= p.x && p.x <= std::max(s.x, e.x) &&
                            std::min(s.y, e.y) <= p.y && p.y <= std::max(s.y, e.y);
        if (cross == 0 && inside) return static_cast<double>(i) * 1000 + std::hypot(p.x - s.x, p.y - s.y);
    }
    return -1;
}

bool taken(const DraftBody& b, Hu p) {
    for (const DraftPoint& q : b.points)
        if (std::abs(q.at.x - p.x) + std::abs(q.at.y - p.y) < 2) return true;
    return false;
}

// Grid points strictly inside the skeleton, away from the points already there.
std::vector<Hu> free_places(const DraftBody& b) {
    std::vector<Hu> out;
    for (std::size_t i = 0; i + 1 < b.skeleton.size(); ++i)
        for (const Hu& p : grid_points(b.skeleton[i], b.skeleton[i + 1]))
            if (!taken(b, p) && !(p == b.skeleton[i + 1] && i + 2 == b.skeleton.size())) out.push_back(p);
    return out;
}

int span(BookRandom& r, int lo_units, int hi_units) { return r.between(2 * lo_units, 2 * hi_units); }
int sign(BookRandom& r) { return r.chance(50) ? 1 : -1; }

// A skeleton from `from` to a last point `dx, dy` away: straight, or with an upright
// (first) or level leg to a corner.
std::vector<Hu> skeleton(BookRandom& r, Hu from, int dx, int dy, int corner_percent) {
    if (dx == 0 || dy == 0 || !r.chance(corner_percent)) return {from, from + Hu{dx, dy}};
    if (r.chance(50)) return {from, from + Hu{0, dy}, from + Hu{dx, dy}};
    return {from, from + Hu{dx, 0}, from + Hu{dx, dy}};
}

std::vector<int> kind_unknowns(int kind, int& next) {
    const int count = kind == kind::kHinge || kind == kind::kSliderX || kind == kind::kSliderY ? 2 : 1;
    std::vector<int> u;
    for (int i = 0; i < count; ++i) u.push_back(next++);
    return u;
}

// A one-sided constraint between bodies p and q: a contact at a point of p, which q
// reaches by an arm, or a cable across or upright between a point of p and one of q (on q's
// skeleton where it crosses that line, else at the end of an arm).
bool place_constraint(BookRandom& r, std::vector<DraftBody>& bodies, int p, int q, bool upright,
                      bool contact, const char* letters, int index) {
    // The contact is named E or F; a cable's ends are E and K, or F and N.
    const char letter = contact ? (index == kOneSidedColumn ? 'E' : 'F') : letters[0];
    const char other_letter = letters[1];
    const std::vector<Hu> places = free_places(bodies[static_cast<std::size_t>(p)]);
    if (places.empty()) return false;
    const Hu at = r.pick(places);
    DraftBody& bq = bodies[static_cast<std::size_t>(q)];
    Hu far = at;
    bool arm = contact;
    if (!contact) {
        std::vector<Hu> across;
        for (const Hu& c : free_places(bq)) {
            const int d = upright ? c.y - at.y : c.x - at.x;
            if ((upright ? c.x == at.x : c.y == at.y) && std::abs(d) >= 3) across.push_back(c);
        }
        if (!across.empty() && r.chance(80)) {
            far = r.pick(across);
        } else {
            const int d = sign(r) * span(r, 2, 5);
            far = at + (upright ? Hu{0, d} : Hu{d, 0});
            arm = true;
        }
    }
    if (arm) {
        if (bq.armed || taken(bq, far)) return false;
        bq.skeleton.push_back(far);
        bq.armed = true;
    }
    // Kinds 12/14 across, 13/15 upright: the lower number at the left or lower end.
    const int lo_kind = upright ? kind::kPushPlusY : kind::kPushPlusX;
    const int hi_kind = upright ? kind::kPushMinusY : kind::kPushMinusX;
    bool p_low = upright ? at.y < far.y : at.x < far.x;
    if (contact) p_low = r.chance(50);
    bodies[static_cast<std::size_t>(p)].points.push_back({letter, p_low ? lo_kind : hi_kind, at, {index}});
    bq.points.push_back({contact ? letter : other_letter, p_low ? hi_kind : lo_kind, far, {index}});
    return true;
}

// The outline program through the points in their order along the skeleton: -5 to each
// point, a move along an axis to each corner, and now and then a beam running on past
// the last point.
bool write_outline(BookRandom& r, const DraftBody& b, BookBody& out, std::vector<std::pair<Hu, Hu>>& lines) {
    std::vector<double> program;
    Hu at = b.points.front().at;
    std::size_t next = 1;
    for (std::size_t leg = 0; leg + 1 < b.skeleton.size(); ++leg) {
        const Hu end = b.skeleton[leg + 1];
        while (next < b.points.size() && along(b, b.points[next].at) <= static_cast<double>(leg) * 1000 + 999 &&
               along(b, b.points[next].at) >= static_cast<double>(leg) * 1000) {
            program.push_back(-5);
            lines.push_back({at, b.points[next].at});
            at = b.points[next++].at;
        }
        if (at == end) continue;
        if (at.x != end.x && at.y != end.y) return false;  // a corner is reached along an axis
        const double length = (std::abs(end.x - at.x) + std::abs(end.y - at.y)) / 2.0;
        program.push_back(end.x > at.x ? -1 : end.x < at.x ? -3 : end.y > at.y ? -2 : -4);
        program.push_back(length);
        lines.push_back({at, end});
        at = end;
    }
    if (next != b.points.size()) return false;
    const Hu before = b.skeleton[b.skeleton.size() - 2];
    if (r.chance(25) && (before.x == at.x || before.y == at.y)) {
        const int steps = r.between(2, 4);
        const Hu d{at.x == before.x ? 0 : (at.x > before.x ? steps : -steps),
                   at.y == before.y ? 0 : (at.y > before.y ? steps : -steps)};
        program.push_back(d.x > 0 ? -1 : d.x < 0 ? -3 : d.y > 0 ? -2 : -4);
        program.push_back(steps / 2.0);
        lines.push_back({at, at + d});
    }
    program.push_back(-6);
    if (program.size() > 15) return false;
    std::copy(program.begin(), program.end(), out.outline);
    return true;
}

double round4(double v) { return std::round(v * 1e4) / 1e4 + 0.0; }

}  // namespace

std::optional<BookVariant> draw_variant(BookRandom& r, int v) {
    static constexpr int kGroundKinds[] = {3, 4, 5, 1, 2};
    static constexpr int kJointC[] = {3, 3, 4, 3, 5, 3};
    static constexpr int kJointD[] = {3, 5, 3, 4, 3, 3};
    const int a_kind = kGroundKinds[(v - 1) % 5];
    const bool a_single = a_kind <= kind::kAlongY;
    int b_kind = a_single || r.chance(60) ? r.pick(std::vector<int>{3, 3, 4, 5}) : r.between(1, 2);
    const bool roller = a_single || b_kind <= kind::kAlongY;
    const int c_kind = r.chance(70) ? kJointC[(v - 1) % 6] : 3;
    const int d_kind = r.chance(70) ? kJointD[(v - 1) % 6] : 3;

    std::vector<DraftBody> bodies(3);
    const Hu a{0, 0};
    const Hu c{r.chance(40) ? 0 : sign(r) * span(r, 1, 5), span(r, 4, 9)};
    bodies[0].skeleton = skeleton(r, a, c.x, c.y, 50);
    const int across = sign(r) * span(r, 3, 8);
    const int drop = r.chance(25) ? 0 : -r.between(0, c.y);
    bodies[1].skeleton = skeleton(r, c, across, drop, 50);
    const Hu d = bodies[1].skeleton.back();
    const int down = -r.between(0, d.y + 4);
    const int aside = r.chance(40) ? 0 : sign(r) * span(r, 1, 5);
    if (down == 0 && aside == 0) return std::nullopt;
    bodies[2].skeleton = skeleton(r, d, aside, down, 40);
    const Hu b = bodies[2].skeleton.back();

    bodies[0].points = {{'A', a_kind, a, {}}, {'C', c_kind, c, {}}};
    bodies[1].points = {{'C', c_kind, c, {}}, {'D', d_kind, d, {}}};
    bodies[2].points = {{'D', d_kind, d, {}}, {'B', b_kind, b, {}}};
    if (roller) {
        const int body = r.chance(50) ? 1 : 2;
        const std::vector<Hu> places = free_places(bodies[static_cast<std::size_t>(body)]);
        if (places.empty()) return std::nullopt;
        bodies[static_cast<std::size_t>(body)].points.push_back({body == 1 ? 'O' : 'L', r.between(1, 2), r.pick(places), {}});
    }

    static constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    const auto& pe = kPairs[r.below(3)];
    const auto& pf = kPairs[r.below(3)];
    const bool e_upright = v % 2 == 0, f_upright = r.chance(50) ? !e_upright : e_upright;
    const bool e_swap = r.chance(50), f_swap = r.chance(50);
    if (!place_constraint(r, bodies, pe[e_swap], pe[!e_swap], e_upright, v % 3 == 0 || r.chance(15),
                          r.chance(50) ? "EK" : "KE", kOneSidedColumn))
        return std::nullopt;
    if (!place_constraint(r, bodies, pf[f_swap], pf[!f_swap], f_upright, v % 4 == 0 || r.chance(15),
                          r.chance(50) ? "FN" : "NF", kIdleOneSided))
        return std::nullopt;
    // Points in their order along each skeleton; two to four per body.
    for (DraftBody& body : bodies) {
        const DraftPoint first = body.points.front();
        std::stable_sort(body.points.begin() + 1, body.points.end(), [&](const DraftPoint& x, const DraftPoint& y) {
            return along(body, x.at) < along(body, y.at);
        });
        if (body.points.size() > 4 || body.points.front().letter != first.letter) return std::nullopt;
        for (const DraftPoint& p : body.points)
            if (along(body, p.at) < 0) return std::nullopt;
    }

    // Unknowns 1..8, supports first or joints first; a joint's unknowns are the same in
    // both of its bodies.
    int next = 1;
    std::vector<std::string> names;
    const std::string order = r.chance(50) ? "ABCDOL" : "ACDBOL";
    for (const char letter : order) {
        std::vector<int> unknowns;
        for (DraftBody& body : bodies)
            for (DraftPoint& p : body.points) {
                if (p.letter != letter) continue;
                if (unknowns.empty()) {
                    unknowns = kind_unknowns(p.kind, next);
                    const std::string l(1, letter);
                    if (p.kind == kind::kHinge) names.insert(names.end(), {"X" + l, "Y" + l});
                    else if (p.kind == kind::kSliderX || p.kind == kind::kSliderY) names.insert(names.end(), {"R" + l, "M" + l});
                    else names.push_back("R" + l);
                }
                p.unknowns = unknowns;
            }
    }
    if (next != 9) return std::nullopt;

    BookVariant out;
    for (std::size_t i = 0; i < 8; ++i) std::memcpy(out.unknowns[i], names[i].data(), names[i].size());
    std::vector<std::pair<Hu, Hu>> lines[3];
    for (int k = 0; k < 3; ++k) {
        const DraftBody& body = bodies[static_cast<std::size_t>(k)];
        BookBody& bb = out.bodies[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < body.points.size(); ++i) {
            const DraftPoint& p = body.points[i];
            bb.name[i] = p.letter;
            bb.points[i].letter = p.letter;
            bb.points[i].kind = p.kind;
            for (std::size_t u = 0; u < p.unknowns.size(); ++u) bb.points[i].unknowns[u] = p.unknowns[u];
            bb.points[i].x = p.at.x / 2.0;
            bb.points[i].y = p.at.y / 2.0;
        }
        if (!write_outline(r, body, bb, lines[k])) return std::nullopt;
    }

    // One to three forces at multiples of 15 degrees (none at 45), and one couple.
    const int forces = r.between(1, 3);
    int on_body[3] = {};
    for (int f = 0; f <= forces; ++f) {
        const int k = r.below(3);
        if (on_body[k] == 3) return std::nullopt;
        BookLoad& load = out.bodies[static_cast<std::size_t>(k)].loads[on_body[k]++];
        if (f == forces) {
            load = {100, 100, 0, 0, sign(r) * static_cast<double>(r.pick(std::vector<int>{4, 5, 6, 8, 10, 12, 15}))};
            continue;
        }
        std::vector<Hu> places;
        for (const auto& [s, e] : lines[k])
            for (const Hu& p : grid_points(s, e))
                if (!taken(bodies[static_cast<std::size_t>(k)], p)) places.push_back(p);
        if (places.empty()) return std::nullopt;
        const Hu at = r.pick(places);
        static const std::vector<int> kSteps{0, 1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 22, 23};
        const int step = r.pick(kSteps);
        const double size = r.pick(std::vector<double>{4, 5, 6, 8, 10, 12, 15, 16, 20});
        const double angle = step * 15 * 3.14159265358979323846 / 180;
        load = {at.x / 2.0, at.y / 2.0, round4(size * std::cos(angle)), round4(size * std::sin(angle)), 0};
    }
    if (on_body[0] + on_body[1] + on_body[2] == 0) return std::nullopt;

    // The origin that puts the scheme inside every quarter.
    VariantBook one;
    one.variants.push_back(out);
    WorkingModel m;
    load_variant(m, 1, one);
    const auto origin = fitting_origin(scheme_box(m), v);
    if (!origin) return std::nullopt;
    out.origin[0] = (*origin)[0];
    out.origin[1] = (*origin)[1];
    return out;
}

}  // namespace q4
