// Every slip of every kind, made in every equation of three plans of every variant in
// both cases, worked out the test's own way: the diagnosis always names it, alone or
// among the slips that give the same number.

#include <gtest/gtest.h>

#include "data/codes.hpp"
#include "practice/inferred_frame.hpp"
#include "practice/slip_text.hpp"
#include "slip_fixture.hpp"
#include "support/student_plan.hpp"

namespace q4::testing {
namespace {

struct Made {
    const char* name;  // the short name the diagnosis must hold
    double typed;
};

double contribution_of(const StudentLoad& l, const EquationFrame& f) {
    if (!f.moments()) return l.fx * std::cos(f.theta) + l.fy * std::sin(f.theta);
    return (l.x - f.xm) * l.fy - (l.y - f.ym) * l.fx + l.m;
}

// The slips of column c worked out by hand.
std::vector<Made> slips_of(const SlipSetup& s, const EquationFrame& f, int c) {
    std::vector<Made> made;
    const double right = s.correct(f, c);
    const StudentSystem& sys = s.v.system(f.system);
    if (c == kFreeTermColumn) {
        int acting = 0;
        for (const StudentLoad& l : sys.loads) {
            const double term = contribution_of(l, f);
            if (std::fabs(term) < 1e-9) continue;
            ++acting;
            made.push_back({"пропущенная нагрузка", right + term});
            made.push_back({"знак нагрузки", right + 2 * term});
        }
        if (acting >= 2) made.push_back({"знак свободного члена", -right});
        for (int b = 1; b <= 3; ++b) {
            if (std::find(sys.bodies.begin(), sys.bodies.end(), b) != sys.bodies.end()) continue;
            for (const StudentLoad& l : s.v.system(b).loads) {
                made.push_back({"нагрузка другого тела", right - contribution_of(l, f)});
                made.push_back({"нагрузка другого тела", right + contribution_of(l, f)});
            }
        }
        if (f.moments())
            for (const StudentPoint& q : sys.points)
                if (std::hypot(q.x - f.xm, q.y - f.ym) > 1e-3)
                    made.push_back({"точка моментов", s.about_point(f, q.letter, c)});
        return made;
    }
    const std::optional<SlipSetup::Force> acting = s.acting(f.system, c);
    if (!acting) return made;
    const SlipSetup::Force g = *acting;
    made.push_back({"знак", -right});
    made.push_back({"пропущенное слагаемое", 0});
    if (f.moments()) {
        for (const StudentPoint& q : sys.points)
            if (std::hypot(q.x - f.xm, q.y - f.ym) > 1e-3)
                made.push_back({"точка моментов", s.about_point(f, q.letter, c)});
        if (!g.couple && std::fabs(right) > 1e-9)
            for (int which = 0; which < 3; ++which) {
                const double arm = s.arm_slip(f, c, which);
                if (std::fabs(arm) > 1e-9) made.push_back({"плечо", arm});
            }
        return made;
    }
    if (g.couple) return made;
    made.push_back({"другая ось", s.on_axis(f, f.other_theta * 180 / std::numbers::pi, c)});
    const double between = rad(g.angle) - f.theta;
    const bool aslant = std::fabs(std::sin(between)) > 1e-9 && std::fabs(std::cos(between)) > 1e-9;
    if (aslant) {
        made.push_back({"sin и cos", s.sin_for_cos(f, c)});
        made.push_back({"сила целиком", std::copysign(1.0, right)});
        made.push_back({"сила целиком", -std::copysign(1.0, right)});
    }
    return made;
}

EquationFrame frame_of(const Plan& plan, const StudentVariant& v, int e) {
    const EquationPlan& q = plan.equations.at(static_cast<std::size_t>(e - 1));
    if (q.type == 3) {
        const Balance b = balance_of(v, plan, e);
        return SlipSetup::moments(q.system, b.mx, b.my);
    }
    return SlipSetup::projections(q.system, axis_direction(plan, q.axes, q.type),
                                  axis_direction(plan, q.axes, 3 - q.type), q.type);
}

// One slip of a kind typed where it gives another number than the right one.
void check(const SlipSetup& s, const EquationFrame& f, const std::string& where, int& checked) {
    for (int c = 1; c <= kFreeTermColumn; ++c) {
        const double right = s.correct(f, c);
        for (const Made& slip : slips_of(s, f, c)) {
            if (std::fabs(slip.typed - right) <= 0.011) continue;  // no slip then
            const std::string said = diagnosis_name(c, fitting_slips(s.m, f, c, slip.typed));
            ++checked;
            EXPECT_NE(said.find(slip.name), std::string::npos)
                << where << ", column " << c << ": " << slip.name << " typed " << slip.typed
                << " (right " << right << ") was called \"" << said << "\"";
        }
    }
}

TEST(SlipProperty, EverySlipOfEveryVariantIsNamed) {
    int checked = 0;
    for (int n = 1; n <= kVariantCount; ++n) {
        const StudentVariant v = student_variant(n);
        for (const Plan& plan : {bodies_plan(), mixed_plan(v), pairs_plan(v)}) {
            for (const char case_letter : {'E', 'F'}) {
                const SlipSetup s(n, plan.chosen, plan.diagram, case_letter);
                for (int e = 1; e <= 9; ++e)
                    check(s, frame_of(plan, v, e),
                          "variant " + std::to_string(n) + case_letter + ", equation " +
                              std::to_string(e),
                          checked);
            }
        }
    }
    EXPECT_GT(checked, 30000);
}

// A whole moment equation typed about another point of its system: whenever the program
// names the point the row points to, it is that point; and it does name it in most rows.
TEST(SlipProperty, TheInferredPointIsTheOneUsed) {
    int rows = 0, named = 0;
    for (int n = 1; n <= kVariantCount; ++n) {
        const StudentVariant v = student_variant(n);
        const Plan plan = mixed_plan(v);
        const SlipSetup s(n, plan.chosen, plan.diagram);
        for (int e = 1; e <= 9; ++e) {
            const EquationFrame f = frame_of(plan, v, e);
            if (!f.moments()) continue;
            for (const StudentPoint& q : v.system(f.system).points) {
                if (std::hypot(q.x - f.xm, q.y - f.ym) < 1e-3) continue;
                const EquationFrame paper = SlipSetup::moments(f.system, q.x, q.y);
                TypedRow typed{};
                bool found = false;
                for (int c = 1; c <= kFreeTermColumn; ++c) {
                    typed.at(c) = s.correct(paper, c);
                    if (std::fabs(*typed.at(c) - s.correct(f, c)) <= 0.01) continue;
                    const auto point = inferred_moment_point(s.m, f, typed, c);
                    if (!point) continue;
                    found = true;
                    EXPECT_NEAR(point->x, q.x, 0.01) << "variant " << n << " equation " << e;
                    EXPECT_NEAR(point->y, q.y, 0.01) << "variant " << n << " equation " << e;
                }
                ++rows;
                named += found;
            }
        }
    }
    EXPECT_GT(rows, 50);
    EXPECT_EQ(named, rows);
}

}  // namespace
}  // namespace q4::testing
