#pragma once
// A correct student's diagrams of a variant put into a working model, and what his
// numbers would be with one slip, worked out the test's own way from the variant book:
// his unit reactions and loads projected or taken about a point by hand, then one step
// of that done wrong.

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "equations/unit_actions.hpp"
#include "practice/equation_frame.hpp"
#include "support/student_equations.hpp"
#include "support/student_model.hpp"

namespace q4::testing {

inline double rad(double degrees) { return degrees * std::numbers::pi / 180; }

struct SlipSetup {
    StudentVariant v;
    DiagramStrategy strategy;
    std::vector<int> chosen;
    char case_letter;
    WorkingModel m;
    Diagram d;

    SlipSetup(int variant, std::vector<int> systems, DiagramStrategy st = {}, char c = 'E')
        : v(student_variant(variant)), strategy(st), chosen(std::move(systems)), case_letter(c) {
        EXPECT_EQ(put_answers(m, v, chosen, c, strategy), "");
        prepare_unit_actions(m);
        d = student_diagram(v, c, strategy);
    }

    // An equation of projections on an axis at `axis` degrees (the other axis of its
    // picture at `other`), or of moments about a point.
    static EquationFrame projections(int s, double axis, double other, int type = 1) {
        EquationFrame f;
        f.system = s;
        f.type = type;
        f.theta = rad(axis);
        f.other_theta = rad(other);
        return f;
    }
    static EquationFrame moments(int s, double x, double y) {
        EquationFrame f;
        f.system = s;
        f.type = 3;
        f.xm = x;
        f.ym = y;
        return f;
    }
    EquationFrame about(int s, char letter) const {
        const StudentSystem& sys = v.system(s);
        const StudentPoint& p = sys.points.at(static_cast<std::size_t>(sys.point_index(letter) - 1));
        return moments(s, p.x, p.y);
    }

    Balance balance(const EquationFrame& f) const {
        Balance b;
        b.system = f.system;
        b.moments = f.moments();
        b.axis = f.theta * 180 / std::numbers::pi;
        b.mx = f.xm;
        b.my = f.ym;
        return b;
    }
    // The student's correct number of column c (1..10).
    double correct(const EquationFrame& f, int c) const {
        return balance_row(v, d, balance(f), case_letter).at(static_cast<std::size_t>(c - 1));
    }
    double about_point(const EquationFrame& f, char letter, int c) const {
        EquationFrame g = about(f.system, letter);
        return correct(g, c);
    }
    double on_axis(const EquationFrame& f, double axis, int c) const {
        EquationFrame g = f;
        g.theta = rad(axis);
        return correct(g, c);
    }

    // Where unknown u acts on system s in the student's diagram, and its direction.
    struct Force {
        double x = 0, y = 0, angle = 0;
        bool couple = false;
    };
    std::optional<Force> acting(int s, int u) const {
        const StudentSystem& sys = v.system(s);
        for (std::size_t i = 0; i < sys.points.size(); ++i) {
            const StudentPoint& p = sys.points[i];
            const std::vector<Component> parts = components_of(d.at(s, static_cast<int>(i) + 1));
            for (std::size_t j = 0; j < parts.size() && j < p.unknowns.size(); ++j)
                if (column_of(p.unknowns[j], case_letter) == u)
                    return Force{p.x, p.y, parts[j].angle, parts[j].couple};
        }
        return std::nullopt;
    }
    Force force_of(int s, int u) const {
        const std::optional<Force> f = acting(s, u);
        if (!f) ADD_FAILURE() << "unknown " << u << " not on system " << s;
        return f.value_or(Force{});
    }
    // The moment of unit force u with the arm taken as |dx|, |dy| or the distance, in
    // the sense of its correct moment.
    double arm_slip(const EquationFrame& f, int u, int which) const {
        const Force g = force_of(f.system, u);
        const double dx = std::fabs(g.x - f.xm), dy = std::fabs(g.y - f.ym);
        const double arm = which == 0 ? dx : which == 1 ? dy : std::hypot(dx, dy);
        return std::copysign(arm, correct(f, u));
    }
    // The moment of unit force u about the frame's point as if it acted at point `letter`
    // of its system: the arm measured to that point.
    double arm_to(const EquationFrame& f, int u, char letter) const {
        const Force g = force_of(f.system, u);
        const StudentSystem& sys = v.system(f.system);
        const StudentPoint& q = sys.points.at(static_cast<std::size_t>(sys.point_index(letter) - 1));
        return (q.x - f.xm) * std::sin(rad(g.angle)) - (q.y - f.ym) * std::cos(rad(g.angle));
    }
    // Unit force u projected with sin where cos belongs, in its correct sense.
    double sin_for_cos(const EquationFrame& f, int u) const {
        const Force g = force_of(f.system, u);
        const double between = rad(g.angle) - f.theta;
        return std::copysign(std::fabs(std::sin(between)), std::cos(between));
    }
};

}  // namespace q4::testing
