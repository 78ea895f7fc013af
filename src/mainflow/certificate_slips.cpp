// The slips part of the certificate: the practice mode names a slip by the number it gives,
// so a slip that gives the right number in every equation a student may write could never
// be named (two lever arms equal from every point). Each slip is followed over the
// standard set of equations of both cases: projections on x and y and moments about every
// point, for each of the seven systems, with the reactions drawn in the positive
// directions of their kinds. Loads and members at 45 degrees are refused outright: sin and
// cos are one number there, for the axes of any equation.

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <numbers>
#include <string>
#include <tuple>

#include "bodies/body_systems.hpp"
#include "data/codes.hpp"
#include "data/load_variant.hpp"
#include "data/variant_db.hpp"
#include "equations/expected_coefficients.hpp"
#include "mainflow/book_certificate.hpp"
#include "mainflow/case_pass.hpp"
#include "practice/number_slips.hpp"

namespace q4 {

namespace {

int positive_picture(int kind) {
    switch (kind) {
        case kind::kAlongX: case kind::kPushPlusX: return 2;
        case kind::kAlongY: case kind::kPushPlusY: return 3;
        case kind::kPushMinusX: return 4;
        case kind::kPushMinusY: return 5;
        case kind::kHinge: return 6;
        case kind::kSliderX: return 10;
        case kind::kSliderY: return 11;
        default: return kNoReaction;
    }
}

int opposite_picture(int code) {
    switch (code) {
        case 2: return 4;
        case 3: return 5;
        case 6: return 9;
        case 10: return 16;
        case 11: return 17;
        default: return code;
    }
}

bool body_has(const WorkingModel& m, int body, char letter) {
    for (int p = 1; p <= m.PointCount.at(body); ++p)
        if (m.PointLetter.at(body, p) == letter) return true;
    return false;
}

// The pictures of a correct student: nothing at inner points and idle ends, the fixed
// sense at the working ends, and at a joint the positive directions on the lower-numbered
// body, the opposite ones on the other.
void draw_positive_reactions(WorkingModel& m, OneSidedCase c) {
    for (int s = 1; s <= kSystemCount; ++s)
        for (int p = 1; p <= m.PointCount.at(s); ++p) {
            const char letter = m.PointLetter.at(s, p);
            const int kind = m.PointKind.at(s, p);
            bool inner = false;
            for (int i = 1; i <= m.InnerCount.at(s); ++i) inner = inner || m.InnerLetter.at(s, i) == letter;
            int picture = positive_picture(kind);
            if (kind >= kind::kPushPlusX) {
                const bool of_e = letter == 'E' || letter == 'K';
                if (of_e != (c == OneSidedCase::E)) picture = kNoReaction;
            } else {
                // The body of the system the point belongs to: the first that has it.
                int own = 0;
                for (int b = 1; b <= 3 && own == 0; ++b)
                    if (body_in_system(b, s) && body_has(m, b, letter)) own = b;
                for (int b = 1; b < own; ++b)
                    if (body_has(m, b, letter)) picture = opposite_picture(picture);
            }
            if (inner) picture = kNoReaction;
            m.PointPicture.at(s, p) = picture;
        }
}

// An arm that is the arm (|dy| of a force along x, |dx| of one along y, the distance of a
// force across it), a couple taken about another point, and a force moved to another point
// of its own line of action: such a "slip" gives the right number and is none.
bool right_by_construction(const WorkingModel& m, const EquationFrame& f, int c, const Slip& s) {
    if (s.kind != SlipKind::Arm && s.kind != SlipKind::OtherPoint && s.kind != SlipKind::ArmToPoint)
        return false;
    std::optional<Acting> a;
    if (c != kFreeTermColumn) a = unknown_on(m, f.system, c);
    if (c == kFreeTermColumn && s.load > 0) a = load_of(m, f.system, s.load);
    if (!a) return false;
    if (s.kind == SlipKind::OtherPoint) return !a->force();
    if (s.kind == SlipKind::ArmToPoint) {
        for (int p = 1; p <= m.PointCount.at(f.system); ++p) {
            if (m.PointLetter.at(f.system, p) != s.point) continue;
            const Pair& q = m.PointXY.at(f.system, p);
            return std::fabs((q.at(1) - a->x) * a->fy - (q.at(2) - a->y) * a->fx) <= 1e-9;
        }
        return false;
    }
    const double dx = a->x - f.xm, dy = a->y - f.ym;
    const bool along_x = std::fabs(a->fy) <= 1e-9, along_y = std::fabs(a->fx) <= 1e-9;
    switch (s.arm) {
        case ArmTaken::Dy: return along_x && std::fabs(s.value - correct_number(m, f, c)) <= 1e-9;
        case ArmTaken::Dx: return along_y && std::fabs(s.value - correct_number(m, f, c)) <= 1e-9;
        default: return std::fabs(dx * a->fx + dy * a->fy) <= 1e-9;
    }
}

// What names one slip across the equations: its kind, the unknown or the load it is made
// in, and its particulars.
using SlipKey = std::tuple<int, std::string, int, int, char>;

std::string load_name(const Acting& a) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%g,%g:%g,%g,%g", a.x, a.y, a.fx, a.fy, a.c);
    return buffer;
}

struct Spread {
    double largest = 0;  // the largest change of a number this slip makes
    std::string where;
};

void follow(const WorkingModel& m, const EquationFrame& f, std::map<SlipKey, Spread>& spreads,
            const std::string& where) {
    for (int c = 1; c <= kFreeTermColumn; ++c) {
        const double right = correct_number(m, f, c);
        for (const Slip& s : slip_candidates(m, f, c)) {
            if (right_by_construction(m, f, c, s)) continue;
            std::string term = c == kFreeTermColumn ? "free term" : m.UnknownName.at(c);
            if (s.load > 0) term = "load " + load_name(load_of(m, f.system, s.load));
            if (s.kind == SlipKind::OtherBody) term = "load " + load_name(s.foreign.load);
            const SlipKey key{static_cast<int>(s.kind), term, static_cast<int>(s.arm),
                              static_cast<int>(s.why), s.point};
            Spread& spread = spreads[key];
            const double change = std::fabs(s.value - right);
            if (spread.where.empty() || change > spread.largest) {
                spread.largest = std::max(spread.largest, change);
                spread.where = where + ", " + term;
            }
        }
    }
}

// sin and cos of 45 degrees are one number: no equation can tell them apart.
std::string geometry_fault(const VariantBook& book, int v) {
    for (int body = 1; body <= 3; ++body) {
        for (int k = 1; k <= DbLoadCount(v, body, book); ++k) {
            const Triple f = DbLoadValue(v, body, k, book);
            if (f.at(1) != 0 && f.at(2) != 0 &&
                std::fabs(std::fabs(f.at(1)) - std::fabs(f.at(2))) <= kCoefficientTolerance)
                return "load " + std::to_string(k) + " of body " + std::to_string(body) +
                       " is at 45 degrees: sin for cos gives the right numbers";
        }
        for (const ModelSegment& g : outline_segments(book, v, body)) {
            const double w = std::fabs(g.x2 - g.x1), h = std::fabs(g.y2 - g.y1);
            if (w > 1e-9 && std::fabs(w - h) <= 1e-9)
                return "a member of body " + std::to_string(body) + " is at 45 degrees";
        }
    }
    return {};
}

}  // namespace

CertificateCheck slips_check(const VariantBook& book, int v) {
    CertificateCheck check{"slips show", false, {}};
    std::map<SlipKey, Spread> spreads;
    for (const OneSidedCase c : {OneSidedCase::E, OneSidedCase::F}) {
        WorkingModel m;
        load_variant(m, v, book);
        build_systems(m);
        m.ChosenCount = kSystemCount;
        for (int s = 1; s <= kSystemCount; ++s) m.ChosenSystem.at(s) = s;
        if (c == OneSidedCase::F) move_one_sided_reaction(m);
        draw_positive_reactions(m, c);
        for (int s = 1; s <= kSystemCount; ++s) {
            const std::string where = std::string("case ") + case_letter(c) + ", " + m.SystemName.at(s);
            EquationFrame f;
            f.system = s;
            f.type = kProjectionX;
            f.other_theta = std::numbers::pi / 2;
            follow(m, f, spreads, where + ", x");
            f.type = kProjectionY;
            f.theta = std::numbers::pi / 2;
            f.other_theta = 0;
            follow(m, f, spreads, where + ", y");
            f.type = kMoments;
            for (int p = 1; p <= m.PointCount.at(s); ++p) {
                f.xm = m.PointXY.at(s, p).at(1);
                f.ym = m.PointXY.at(s, p).at(2);
                follow(m, f, spreads, where + ", moments about " + m.PointLetter.at(s, p));
            }
        }
    }
    if (std::string fault = geometry_fault(book, v); !fault.empty()) {
        check.detail = fault;
        return check;
    }
    for (const auto& [key, spread] : spreads)
        if (spread.largest <= kCoefficientTolerance) {
            check.detail = "a slip (kind " + std::to_string(std::get<0>(key)) + ") in " + spread.where +
                           " gives the right number in every equation";
            return check;
        }
    check.passed = true;
    check.detail = std::to_string(spreads.size()) + " slips followed";
    return check;
}

}  // namespace q4
