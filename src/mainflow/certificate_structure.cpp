// The structure part of the certificate: what the loading, the systems and the checks of
// the steps take for granted about a variant, so that a book from a file can be trusted as
// far as the built-in one.

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/codes.hpp"
#include "data/variant_db.hpp"
#include "mainflow/book_certificate.hpp"

namespace q4 {

namespace {

struct Point {
    int body;
    char letter;
    int kind;
    std::vector<int> unknowns;
    double x, y;
};

bool one_sided(int kind) { return kind >= kind::kPushPlusX && kind <= kind::kPushMinusY; }

std::vector<std::string> names_of(int kind, char letter) {
    const std::string l(1, letter);
    switch (kind) {
        case kind::kHinge: return {"X" + l, "Y" + l};
        case kind::kAlongX: case kind::kAlongY: return {"R" + l};
        case kind::kSliderX: case kind::kSliderY: return {"R" + l, "M" + l};
        default: return {};
    }
}

// Walks the outline in model units; empty reason when it is well formed.
std::string outline_fault(const VariantBook& book, int v, int body,
                          std::vector<ModelSegment>& segments) {
    const Outline o = DbBodyOutline(v, body, book);
    const int count = DbPointCount(v, body, book);
    double x = DbPointXY(v, body, 1, book).at(1), y = DbPointXY(v, body, 1, book).at(2);
    int n = 1;
    for (int k = 1; k <= 15;) {
        const double code = o.at(k);
        double nx = x, ny = y;
        if (code == -6) {
            if (n != count) return "its outline visits " + std::to_string(n) + " of " +
                                   std::to_string(count) + " points";
            return {};
        }
        if (code == -5) {
            if (++n > count) return "its outline has more -5 than points";
            nx = DbPointXY(v, body, n, book).at(1);
            ny = DbPointXY(v, body, n, book).at(2);
            ++k;
        } else if (code == -1 || code == -2 || code == -3 || code == -4) {
            if (k == 15 || !(o.at(k + 1) > 0)) return "its outline has a move without a length";
            const double len = o.at(k + 1);
            nx += code == -1 ? len : code == -3 ? -len : 0;
            ny += code == -2 ? len : code == -4 ? -len : 0;
            k += 2;
        } else {
            return "its outline has the code " + std::to_string(code);
        }
        segments.push_back({x, y, nx, ny});
        x = nx;
        y = ny;
    }
    return "its outline does not end with -6";
}

bool on_segment(double px, double py, const ModelSegment& s) {
    const double cross = (s.x2 - s.x1) * (py - s.y1) - (s.y2 - s.y1) * (px - s.x1);
    return std::fabs(cross) < 1e-9 && px >= std::min(s.x1, s.x2) - 1e-9 &&
           px <= std::max(s.x1, s.x2) + 1e-9 && py >= std::min(s.y1, s.y2) - 1e-9 &&
           py <= std::max(s.y1, s.y2) + 1e-9;
}

std::string body_fault(const VariantBook& book, int v, int body, std::vector<Point>& points) {
    const int count = DbPointCount(v, body, book);
    if (count < 2 || count > 5) return std::to_string(count) + " points";
    std::set<char> letters;
    for (int s = 1; s <= count; ++s) {
        Point p{body, DbPointLetter(v, body, s, book), DbPointKind(v, body, s, book), {},
                DbPointXY(v, body, s, book).at(1), DbPointXY(v, body, s, book).at(2)};
        const UnknownList u = DbPointUnknowns(v, body, s, book);
        for (int k = 1; k <= u.at(1); ++k) p.unknowns.push_back(u.at(k + 1));
        if (!letters.insert(p.letter).second) return std::string("the letter ") + p.letter + " twice";
        const std::string at = std::string("point ") + p.letter;
        if (one_sided(p.kind)) {
            const bool of_e = p.letter == 'E' || p.letter == 'K', of_f = p.letter == 'F' || p.letter == 'N';
            if (p.unknowns != std::vector<int>{of_e ? kOneSidedColumn : kIdleOneSided} || !(of_e || of_f))
                return at + ": a one-sided end must be E or K with unknown 9, F or N with 10";
        } else {
            const std::vector<std::string> names = names_of(p.kind, p.letter);
            if (names.empty()) return at + ": kind " + std::to_string(p.kind) + " is not a support";
            if (p.unknowns.size() != names.size()) return at + ": the unknowns do not fit its kind";
            for (std::size_t k = 0; k < names.size(); ++k)
                if (p.unknowns[k] < 1 || p.unknowns[k] > 8 || DbUnknownName(v, p.unknowns[k], book) != names[k])
                    return at + ": its unknowns must be named " + names[k];
        }
        points.push_back(p);
    }
    std::vector<ModelSegment> segments;
    if (std::string fault = outline_fault(book, v, body, segments); !fault.empty()) return fault;
    for (int k = 1; k <= DbLoadCount(v, body, book); ++k) {
        const Pair xy = DbLoadXY(v, body, k, book);
        const Triple f = DbLoadValue(v, body, k, book);
        const bool force = f.at(1) != 0 || f.at(2) != 0;
        if (force == (f.at(3) != 0)) return "load " + std::to_string(k) + " is not a force or a couple";
        if (!force) continue;
        bool on = false;
        for (const auto& s : segments) on = on || on_segment(xy.at(1), xy.at(2), s);
        if (!on) return "load " + std::to_string(k) + " is off the outline";
    }
    return {};
}

std::string constraint_fault(const std::vector<Point>& points, int index) {
    std::vector<Point> ends;
    for (const Point& p : points)
        if (one_sided(p.kind) && p.unknowns == std::vector<int>{index}) ends.push_back(p);
    const std::string which = index == kOneSidedColumn ? "E" : "F";
    if (ends.size() != 2) return "constraint " + which + " has " + std::to_string(ends.size()) + " ends";
    if (ends[0].body == ends[1].body) return "both ends of " + which + " are on one body";
    Point lo = ends[0], hi = ends[1];
    if (lo.kind > hi.kind) std::swap(lo, hi);
    const bool across = lo.kind == kind::kPushPlusX && hi.kind == kind::kPushMinusX;
    const bool upright = lo.kind == kind::kPushPlusY && hi.kind == kind::kPushMinusY;
    if (!across && !upright) return "the ends of " + which + " are not 12 and 14 or 13 and 15";
    if (lo.letter == hi.letter) {
        if (std::string(1, lo.letter) != which || lo.x != hi.x || lo.y != hi.y)
            return "the contact " + which + " is not one point named " + which;
        return {};
    }
    const std::set<char> letters{lo.letter, hi.letter};
    if (letters != (index == kOneSidedColumn ? std::set<char>{'E', 'K'} : std::set<char>{'F', 'N'}))
        return "the ends of " + which + " are not named " + (index == kOneSidedColumn ? "E and K" : "F and N");
    if (across ? (lo.y != hi.y || !(lo.x < hi.x)) : (lo.x != hi.x || !(lo.y < hi.y)))
        return "the cable " + which + " does not run from its 12 (13) end to the right (upwards)";
    return {};
}

}  // namespace

std::vector<ModelSegment> outline_segments(const VariantBook& book, int v, int body) {
    std::vector<ModelSegment> segments;
    outline_fault(book, v, body, segments);
    return segments;
}

CertificateCheck structure_check(const VariantBook& book, int v) {
    CertificateCheck check{"structure", false, {}};
    std::vector<Point> points;
    for (int body = 1; body <= 3; ++body)
        if (std::string fault = body_fault(book, v, body, points); !fault.empty()) {
            check.detail = "body " + std::to_string(body) + ": " + fault;
            return check;
        }
    std::map<char, std::vector<Point>> by_letter;
    for (const Point& p : points) by_letter[p.letter].push_back(p);
    std::set<int> used;
    for (const auto& [letter, list] : by_letter) {
        const std::string at = std::string("the letter ") + letter;
        if (list.size() > 2) {
            check.detail = at + " is in three bodies";
            return check;
        }
        if (!one_sided(list[0].kind)) used.insert(list[0].unknowns.begin(), list[0].unknowns.end());
        if (list.size() < 2) continue;
        const Point& a = list[0];
        const Point& b = list[1];
        const bool same_point = a.x == b.x && a.y == b.y;
        const bool same_kind = a.kind == b.kind && a.unknowns == b.unknowns;
        if (!same_point || (one_sided(a.kind) != one_sided(b.kind)) || (!one_sided(a.kind) && !same_kind)) {
            check.detail = at + " in two bodies is not one joint";
            return check;
        }
    }
    // Two letters at one place would read as one point on every scheme.
    for (const Point& p : points)
        for (const Point& q : points)
            if (p.letter < q.letter && std::hypot(p.x - q.x, p.y - q.y) < 0.5) {
                check.detail = std::string("the points ") + p.letter + " and " + q.letter + " lie at one place";
                return check;
            }
    const auto joins = [&](char letter, int b1, int b2) {
        const auto it = by_letter.find(letter);
        return it != by_letter.end() && it->second.size() == 2 && it->second[0].body == b1 &&
               it->second[1].body == b2 && !one_sided(it->second[0].kind);
    };
    if (!joins('C', 1, 2) || (!joins('D', 2, 3) && !joins('D', 1, 3))) {
        check.detail = "bodies 1 and 2 must be joined at C, body 3 to one of them at D";
        return check;
    }
    if (used.size() != 8) {
        check.detail = "the supports and joints carry " + std::to_string(used.size()) + " of the unknowns 1..8";
        return check;
    }
    for (int index : {kOneSidedColumn, kIdleOneSided})
        if (std::string fault = constraint_fault(points, index); !fault.empty()) {
            check.detail = fault;
            return check;
        }
    check.passed = true;
    return check;
}

}  // namespace q4
