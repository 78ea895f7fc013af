#include "practice/term_slips.hpp"

#include <algorithm>
#include <cmath>

namespace q4 {

namespace {

constexpr double kTiny = 1e-9;

bool at_moment_point(const EquationFrame& f, const Pair& q) {
    return std::hypot(q.at(1) - f.xm, q.at(2) - f.ym) <= 1e-3;
}

bool inclined_axis(double theta) {
    return std::fabs(std::cos(theta)) > kTiny && std::fabs(std::sin(theta)) > kTiny;
}

// Adds a slip for each sign where the sense cannot be read from the correct term (it is
// zero), else with the sense of the correct term.
void with_sense(std::vector<Slip>& out, Slip s, double correct, double magnitude, double plus) {
    if (std::fabs(correct) > kTiny) {
        s.value = std::copysign(magnitude, correct) + plus;
        out.push_back(s);
        return;
    }
    for (double sign : {1.0, -1.0}) {
        s.value = sign * magnitude + plus;
        out.push_back(s);
    }
}

// The projection term of a, perturbed.
void projection_slips(const EquationFrame& f, const Acting& a, Slip base, std::vector<Slip>& out) {
    const double v = projection(a, f.theta);
    auto add = [&](SlipKind kind, double value) {
        Slip s = base;
        s.kind = kind;
        s.value = value;
        out.push_back(s);
    };
    if (!a.force()) {
        if (std::fabs(a.c) <= kTiny) return;
        base.kind = SlipKind::Spurious;
        base.why = SpuriousWhy::CoupleInProjection;
        with_sense(out, base, 0, std::fabs(a.c), 0);
        return;
    }
    const double force = std::hypot(a.fx, a.fy);
    const double c = std::cos(f.theta), n = std::sin(f.theta);
    add(SlipKind::Sign, -v);
    add(SlipKind::OtherAxis, projection(a, f.other_theta));
    if (a.inclined() || inclined_axis(f.theta)) {
        // With the acute angle between force and axis: sin where cos belongs, the sense
        // kept; and the two formulas with the functions exchanged.
        const double cosine = std::clamp(v / force, -1.0, 1.0);
        Slip s = base;
        s.kind = SlipKind::SinCos;
        with_sense(out, s, v, force * std::sqrt(1 - cosine * cosine), 0);
        add(SlipKind::SinCos, a.fy * c + a.fx * n);
        if (a.inclined())
            add(SlipKind::SinCos, std::copysign(a.fy, a.fx) * c + std::copysign(a.fx, a.fy) * n);
        if (inclined_axis(f.theta))
            add(SlipKind::SinCos, a.fx * std::copysign(n, c) + a.fy * std::copysign(c, n));
    }
    const double part = std::fabs(v) / force;
    // "1 instead of its projection": taken whole in the sense of the projection, or as it
    // stands on the drawing.
    if (part > 1e-6 && part < 1 - 1e-6) {
        Slip s = base;
        s.kind = SlipKind::Whole;
        with_sense(out, s, 0, force, 0);
    }
    add(SlipKind::Missing, 0);
}

// The moment term of a, perturbed; other_points adds the moments about the other points
// of the system.
void moment_slips(const WorkingModel& m, const EquationFrame& f, const Acting& a, Slip base,
                  bool other_points, std::vector<Slip>& out) {
    const double v = moment_about(a, f.xm, f.ym);
    auto add = [&](SlipKind kind, double value) {
        Slip s = base;
        s.kind = kind;
        s.value = value;
        out.push_back(s);
    };
    add(SlipKind::Sign, -v);
    if (other_points)
        for (int i = 1; i <= m.PointCount.at(f.system); ++i) {
            const Pair& q = m.PointXY.at(f.system, i);
            if (at_moment_point(f, q)) continue;
            Slip s = base;
            s.kind = SlipKind::OtherPoint;
            s.point = m.PointLetter.at(f.system, i);
            s.value = moment_about(a, q.at(1), q.at(2));
            out.push_back(s);
        }
    if (a.force()) {
        const double dx = a.x - f.xm, dy = a.y - f.ym;
        const double force = std::hypot(a.fx, a.fy);
        const double turning = v - a.c;
        const bool through = std::fabs(turning) <= kTiny;
        Slip s = base;
        s.kind = through ? SlipKind::Spurious : SlipKind::Arm;
        s.why = SpuriousWhy::ThroughPoint;
        const double arms[] = {std::fabs(dx), std::fabs(dy), std::hypot(dx, dy)};
        for (ArmTaken arm : {ArmTaken::Dx, ArmTaken::Dy, ArmTaken::Distance}) {
            // An arm of nothing is the term left out, not another slip.
            const double length = arms[static_cast<int>(arm)];
            if (length <= kTiny) continue;
            s.arm = arm;
            with_sense(out, s, turning, force * length, a.c);
        }
        // The arm measured from the moment point to another point of the system, as if
        // the force acted there: the letters of the scheme lie close, the lines do not.
        for (int i = 1; i <= m.PointCount.at(f.system); ++i) {
            const Pair& q = m.PointXY.at(f.system, i);
            if (at_moment_point(f, q) || std::hypot(q.at(1) - a.x, q.at(2) - a.y) <= 1e-3)
                continue;
            Slip moved = base;
            moved.kind = SlipKind::ArmToPoint;
            moved.point = m.PointLetter.at(f.system, i);
            moved.value = moment_about(Acting{a.fx, a.fy, a.c, q.at(1), q.at(2)}, f.xm, f.ym);
            out.push_back(moved);
        }
        // An arm along the axes put into the formula in place of the right one.
        s.kind = SlipKind::Arm;
        if (!through && std::fabs(a.fy) <= kTiny && std::fabs(dx) > kTiny) {
            s.arm = ArmTaken::Dx;
            s.value = -dx * a.fx + a.c;
            out.push_back(s);
        }
        if (!through && std::fabs(a.fx) <= kTiny && std::fabs(dy) > kTiny) {
            s.arm = ArmTaken::Dy;
            s.value = dy * a.fy + a.c;
            out.push_back(s);
        }
        if (a.inclined()) {
            add(SlipKind::SinCos, dx * a.fx - dy * a.fy + a.c);
            add(SlipKind::SinCos,
                dx * std::copysign(a.fx, a.fy) - dy * std::copysign(a.fy, a.fx) + a.c);
        }
    }
    add(SlipKind::Missing, 0);
}

}  // namespace

void term_slips(const WorkingModel& m, const EquationFrame& f, const Acting& a, Slip base,
                bool other_points, std::vector<Slip>& out) {
    if (f.moments())
        moment_slips(m, f, a, base, other_points, out);
    else
        projection_slips(f, a, base, out);
}

}  // namespace q4
