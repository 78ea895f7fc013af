#include "teacher/sheets/sheet_model.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "data/codes.hpp"
#include "data/variant_book.hpp"
#include "data/variant_db.hpp"

namespace q4 {

namespace {

Vec2 point_xy(int v, int body, int slot, const VariantBook& book) {
    const Pair p = DbPointXY(v, body, slot, book);
    return {p.at(1), p.at(2)};
}

Vec2 one_sided_sense(int kind) {
    switch (kind) {
        case kind::kPushPlusX: return {1, 0};
        case kind::kPushMinusX: return {-1, 0};
        case kind::kPushPlusY: return {0, 1};
        case kind::kPushMinusY: return {0, -1};
        default: return {};
    }
}

bool one_sided(int kind) { return kind >= kind::kPushPlusX && kind <= kind::kPushMinusY; }

struct Occurrence {
    int body, kind;
    Vec2 at;
};

// How closely the outline of a body at a point follows the axis: 1 along it, 0 across.
double alignment(const SheetModel& m, int body, Vec2 at, Vec2 axis) {
    const std::vector<Vec2> dirs = outline_directions(m, body, at);
    if (dirs.empty()) return 0.5;
    double sum = 0;
    for (Vec2 d : dirs) sum += std::fabs(dot(d, axis));
    return sum / static_cast<double>(dirs.size());
}

SheetSupport single_support(const Occurrence& o, char letter) {
    SheetSupport s;
    s.letter = letter;
    s.at = o.at;
    s.body = o.body;
    switch (o.kind) {
        case kind::kAlongX: s.type = Support::RollerX; s.sense = {1, 0}; break;
        case kind::kAlongY: s.type = Support::RollerY; s.sense = {0, 1}; break;
        case kind::kHinge: s.type = Support::FixedHinge; break;
        case kind::kSliderX: s.type = Support::GroundSliderX; s.sense = {1, 0}; break;
        case kind::kSliderY: s.type = Support::GroundSliderY; s.sense = {0, 1}; break;
        default:
            throw std::logic_error(std::string("no symbol for kind ") + std::to_string(o.kind) +
                                   " at " + letter);
    }
    return s;
}

SheetSupport shared_support(const SheetModel& m, const Occurrence& a, const Occurrence& b,
                            char letter) {
    SheetSupport s;
    s.letter = letter;
    s.at = a.at;
    s.body = a.body;
    s.other_body = b.body;
    if (a.kind == kind::kHinge) {
        s.type = Support::Joint;
    } else if (a.kind == kind::kSliderX || a.kind == kind::kSliderY) {
        s.type = a.kind == kind::kSliderX ? Support::JointSliderX : Support::JointSliderY;
        s.sense = a.kind == kind::kSliderX ? Vec2{1, 0} : Vec2{0, 1};
        const Vec2 slide = perpendicular(s.sense);
        if (alignment(m, b.body, s.at, slide) > alignment(m, a.body, s.at, slide))
            std::swap(s.body, s.other_body);
    } else if (one_sided(a.kind) && one_sided(b.kind)) {
        s.type = Support::Contact;
        s.sense = one_sided_sense(a.kind);
        s.other_sense = one_sided_sense(b.kind);
        const Vec2 line = unit({std::fabs(s.sense.x), std::fabs(s.sense.y)});
        if (alignment(m, b.body, s.at, line) < alignment(m, a.body, s.at, line)) {
            std::swap(s.body, s.other_body);
            std::swap(s.sense, s.other_sense);
        }
    } else {
        throw std::logic_error(std::string("no symbol for the joint ") + letter);
    }
    return s;
}

// A force is named by its number, its magnitude and, when it is inclined, its acute angle
// to the nearer axis; a couple by its value.
void add_loads(SheetModel& m, int v, int body, int& force_number, const VariantBook& book) {
    for (int slot = 1; slot <= DbLoadCount(v, body, book); ++slot) {
        const Triple f = DbLoadValue(v, body, slot, book);
        if (f.at(1) == 0 && f.at(2) == 0) {
            m.couples.push_back({body, f.at(3)});
            continue;
        }
        SheetForce force;
        force.body = body;
        force.number = ++force_number;
        const Pair xy = DbLoadXY(v, body, slot, book);
        force.at = {xy.at(1), xy.at(2)};
        force.value = {f.at(1), f.at(2)};
        force.magnitude = length(force.value);
        const double from_x = std::atan2(std::fabs(f.at(2)), std::fabs(f.at(1))) * 180 / std::numbers::pi;
        force.from_horizontal = from_x <= 45;
        force.incline_deg = force.from_horizontal ? from_x : 90 - from_x;
        if (force.incline_deg < 0.01) force.incline_deg = 0;
        m.forces.push_back(force);
    }
}

}  // namespace

const char* support_name(Support s) {
    static constexpr const char* kNames[kSupportTypes] = {
        "fixed hinge", "joint",         "roller x",      "roller y", "ground slider x",
        "ground slider y", "joint slider x", "joint slider y", "cable", "contact"};
    return kNames[static_cast<int>(s)];
}

SheetModel sheet_model(int v, const VariantBook& book) {
    if (v < 1 || v > book.count()) throw std::out_of_range("variant " + std::to_string(v));
    SheetModel m;
    m.variant = v;
    if (!book.built_in()) {
        m.book_name = book.name;
        m.book_digest = book.digest;
    }
    for (int i = 1; i <= 8; ++i) m.unknown_names.at(static_cast<std::size_t>(i - 1)) = DbUnknownName(v, i, book);
    std::vector<std::pair<char, std::vector<Occurrence>>> letters;
    int force_number = 0;
    for (int body = 1; body <= 3; ++body) {
        SheetBody& b = m.bodies.at(static_cast<std::size_t>(body - 1));
        b.name = DbBodyName(v, body, book);
        b.outline = body_outline(v, body, book);
        for (int slot = 1; slot <= DbPointCount(v, body, book); ++slot) {
            const char letter = DbPointLetter(v, body, slot, book);
            const Occurrence o{body, DbPointKind(v, body, slot, book), point_xy(v, body, slot, book)};
            auto it = std::find_if(letters.begin(), letters.end(),
                                   [letter](const auto& e) { return e.first == letter; });
            if (it == letters.end()) {
                letters.push_back({letter, {o}});
                m.points.push_back({letter, o.at});
            } else {
                it->second.push_back(o);
            }
        }
        add_loads(m, v, body, force_number, book);
    }
    for (const auto& [letter, occ] : letters) {
        if (occ.size() == 1 && !one_sided(occ.front().kind))
            m.supports.push_back(single_support(occ.front(), letter));
        else if (occ.size() == 2)
            m.supports.push_back(shared_support(m, occ[0], occ[1], letter));
        else if (occ.size() > 2)
            throw std::logic_error(std::string("letter ") + letter + " in three bodies");
    }
    // The threads: E with K and F with N, each end with its own letter.
    for (const auto& [end, far] : {std::pair{'E', 'K'}, std::pair{'F', 'N'}}) {
        const auto find = [&letters](char c) {
            return std::find_if(letters.begin(), letters.end(),
                                [c](const auto& e) { return e.first == c; });
        };
        const auto e = find(end), k = find(far);
        if (e == letters.end() || k == letters.end()) continue;
        const Occurrence& a = e->second.front();
        const Occurrence& b = k->second.front();
        SheetSupport s;
        s.type = Support::Cable;
        s.letter = end;
        s.at = a.at;
        s.body = a.body;
        s.sense = one_sided_sense(a.kind);
        s.other_letter = far;
        s.other_at = b.at;
        s.other_body = b.body;
        s.other_sense = one_sided_sense(b.kind);
        m.supports.push_back(s);
    }
    return m;
}

}  // namespace q4
