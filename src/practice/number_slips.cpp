#include "practice/number_slips.hpp"

#include <algorithm>
#include <cmath>

#include "data/codes.hpp"
#include "equations/expected_coefficients.hpp"
#include "practice/term_slips.hpp"

namespace q4 {

namespace {

constexpr double kTiny = 1e-9;

bool at_moment_point(const EquationFrame& f, const Pair& q) {
    return std::hypot(q.at(1) - f.xm, q.at(2) - f.ym) <= 1e-3;
}

std::vector<Slip> coefficient_candidates(const WorkingModel& m, const EquationFrame& f, int u) {
    std::vector<Slip> out;
    if (const auto a = unknown_on(m, f.system, u)) {
        term_slips(m, f, *a, Slip{}, true, out);
        return out;
    }
    if (const auto a = unknown_elsewhere(m, f.system, u)) {
        const double v = contribution(f, *a);
        // Its sense on this system is unknown: either sign.
        if (std::fabs(v) > kTiny)
            for (double sign : {1.0, -1.0}) {
                Slip s;
                s.kind = SlipKind::Spurious;
                s.why = SpuriousWhy::NotActing;
                s.value = sign * std::fabs(v);
                out.push_back(s);
            }
    }
    return out;
}

std::vector<Slip> free_term_candidates(const WorkingModel& m, const EquationFrame& f) {
    std::vector<Slip> out;
    const double free = free_term_of(m, f);
    int acting = 0;
    for (int k = 1; k <= m.LoadCount.at(f.system); ++k) {
        const Acting load = load_of(m, f.system, k);
        const double term = contribution(f, load);
        if (std::fabs(term) > kTiny) ++acting;
        Slip base;
        base.load = k;
        std::vector<Slip> slips;
        term_slips(m, f, load, base, false, slips);
        for (Slip& s : slips) {
            s.value = free + term - s.value;
            out.push_back(s);
        }
    }
    auto whole = [&](SlipKind kind, double value, char point = 0) {
        Slip s;
        s.kind = kind;
        s.point = point;
        s.value = value;
        out.push_back(s);
    };
    // With one load these are the slips of that load.
    if (acting >= 2) {
        whole(SlipKind::FreeSign, -free);
        whole(SlipKind::Missing, 0);
        if (!f.moments()) {
            EquationFrame other = f;
            other.theta = f.other_theta;
            whole(SlipKind::OtherAxis, free_term_of(m, other));
        }
    }
    if (f.moments())
        for (int i = 1; i <= m.PointCount.at(f.system); ++i) {
            if (at_moment_point(f, m.PointXY.at(f.system, i))) continue;
            EquationFrame other = f;
            other.xm = m.PointXY.at(f.system, i).at(1);
            other.ym = m.PointXY.at(f.system, i).at(2);
            whole(SlipKind::OtherPoint, free_term_of(m, other), m.PointLetter.at(f.system, i));
        }
    for (const ForeignLoad& load : foreign_loads(m, f.system)) {
        const double term = contribution(f, load.load);
        if (std::fabs(term) <= kTiny) continue;
        // Brought over as it acts there, or with the sense it has on its own body's sheet.
        for (double sign : {1.0, -1.0}) {
            Slip s;
            s.kind = SlipKind::OtherBody;
            s.foreign = load;
            s.value = free - sign * term;
            out.push_back(s);
        }
    }
    return out;
}

}  // namespace

bool same_slip(const Slip& a, const Slip& b) {
    return a.kind == b.kind && a.load == b.load && a.foreign.body == b.foreign.body &&
           a.foreign.slot == b.foreign.slot && a.arm == b.arm && a.why == b.why &&
           a.point == b.point && a.x == b.x && a.y == b.y;
}

double correct_number(const WorkingModel& m, const EquationFrame& f, int c) {
    if (c == kFreeTermColumn) return free_term_of(m, f);
    const auto a = unknown_on(m, f.system, c);
    return a ? contribution(f, *a) + 0.0 : 0.0;
}

std::vector<Slip> slip_candidates(const WorkingModel& m, const EquationFrame& f, int c) {
    return c == kFreeTermColumn ? free_term_candidates(m, f) : coefficient_candidates(m, f, c);
}

std::vector<Slip> fitting_slips(const WorkingModel& m, const EquationFrame& f, int c,
                                double typed) {
    const double correct = correct_number(m, f, c);
    std::vector<Slip> fits;
    for (const Slip& s : slip_candidates(m, f, c)) {
        if (std::fabs(s.value - typed) > kCoefficientTolerance + kTiny) continue;
        // A slip that gives the right number is no slip (sin and cos near 45 degrees).
        if (std::fabs(s.value - correct) <= kCoefficientTolerance) continue;
        bool known = false;
        for (const Slip& f2 : fits) known = known || same_slip(f2, s);
        if (!known) fits.push_back(s);
    }
    // The arm measured to another point gives the number of moments about another point
    // only where the scheme's points happen to line up; the moment point is then the slip
    // to name, as it is far the more usual one.
    const bool other_point = std::any_of(fits.begin(), fits.end(), [](const Slip& s) {
        return s.kind == SlipKind::OtherPoint;
    });
    if (other_point)
        std::erase_if(fits, [](const Slip& s) { return s.kind == SlipKind::ArmToPoint; });
    return fits;
}

}  // namespace q4
