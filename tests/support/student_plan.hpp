#pragma once
// What a student decided before typing: the body systems he marks, how he draws his
// diagrams, and his nine equations (system, type, axis picture or moment point). A few
// ready plans cover the ways through the dialogue; plan_problems says why a plan cannot
// be a correct run.

#include <algorithm>
#include <string>
#include <vector>

#include "support/student_equations.hpp"

namespace q4::testing {

struct EquationPlan {
    int system = 1;
    int type = 1;   // 1 projections on Ox, 2 on Oy, 3 moments
    int axes = 1;   // axis picture 1..5 of a projection
    int cell = 1;   // moment point: the system's point 1..n, or 0 for the coordinates below
    double x = 0, y = 0;
};

struct Plan {
    std::vector<int> chosen;  // the marked systems, ascending as they are offered
    DiagramStrategy diagram;
    std::array<EquationPlan, 9> equations;
    double axes_a = 30, axes_b = 120;  // degrees, the axes of picture 5
    int fix_axes_at = 0;               // the equation answered "y" to "axes won't change"
};

// The axis of picture 1..5 that an equation of `type` projects on, in degrees.
inline double axis_direction(const Plan& plan, int picture, int type) {
    static constexpr double kX[6] = {0, 0, 0, 180, 180, 0};
    static constexpr double kY[6] = {0, 90, 270, 90, 270, 0};
    if (picture == 5) return type == 1 ? plan.axes_a : plan.axes_b;
    return type == 1 ? kX[picture] : kY[picture];
}

inline Balance balance_of(const StudentVariant& v, const Plan& plan, int e) {
    const EquationPlan& q = plan.equations.at(static_cast<std::size_t>(e - 1));
    Balance b;
    b.system = q.system;
    if (q.type != 3) {
        b.axis = axis_direction(plan, q.axes, q.type);
        return b;
    }
    b.moments = true;
    if (q.cell == 0) {
        b.mx = q.x;
        b.my = q.y;
    } else {
        const StudentPoint& p = v.system(q.system).points.at(static_cast<std::size_t>(q.cell - 1));
        b.mx = p.x;
        b.my = p.y;
    }
    return b;
}

inline Rows plan_rows(const StudentVariant& v, const Plan& plan, char case_letter) {
    const Diagram d = student_diagram(v, case_letter, plan.diagram);
    Rows rows{};
    for (int e = 1; e <= 9; ++e)
        rows[static_cast<std::size_t>(e - 1)] = balance_row(v, d, balance_of(v, plan, e), case_letter);
    return rows;
}

// The quarter of the scheme pages where item k of the marked systems is drawn.
inline int place_of_item(const std::vector<int>& chosen, int k) {
    bool whole = false;
    for (int i = 1; i <= k; ++i) whole = whole || chosen.at(static_cast<std::size_t>(i - 1)) == 4;
    int place = whole ? k : k + 1;
    if (place > 4) ++place;
    if (chosen.at(static_cast<std::size_t>(k - 1)) == 4) place = 1;
    return place;
}

inline int scheme_pages(const std::vector<int>& chosen) {
    return place_of_item(chosen, static_cast<int>(chosen.size())) >= 5 ? 2 : 1;
}

// Empty when the plan can be run to the end by a correct student.
inline std::string plan_problems(const Plan& plan) {
    if (plan.chosen.size() < 3) return "fewer than three systems marked";
    if (!std::is_sorted(plan.chosen.begin(), plan.chosen.end())) return "marked out of order";
    int count[8] = {};
    for (const EquationPlan& q : plan.equations) {
        if (std::find(plan.chosen.begin(), plan.chosen.end(), q.system) == plan.chosen.end())
            return "an equation for a system not marked";
        ++count[q.system];
    }
    for (int s = 1; s <= 7; ++s)
        if (count[s] > 3) return "more than three equations for one system";
    for (auto [a, b, c] : {std::array{1, 2, 5}, {1, 3, 6}, {2, 3, 7}, {1, 7, 4}, {2, 6, 4}, {3, 5, 4}})
        if (count[a] && count[b] && count[c] && count[a] + count[b] + count[c] > 6)
            return "more than six equations for a triple";
    if (plan.fix_axes_at) {
        // Once fixed, every projection takes the fixed picture, also those already typed.
        const EquationPlan& fixed = plan.equations.at(static_cast<std::size_t>(plan.fix_axes_at - 1));
        if (fixed.type == 3) return "axes fixed at a moment equation";
        for (const EquationPlan& q : plan.equations)
            if (q.type != 3 && q.axes != fixed.axes) return "a projection on other axes after the fix";
    }
    return {};
}

// Fx, Fy and moments about the first point, for each of the bodies 1, 2, 3.
inline Plan bodies_plan() {
    Plan p;
    p.chosen = {1, 2, 3};
    for (int b = 1; b <= 3; ++b)
        for (int t = 1; t <= 3; ++t) p.equations.at(static_cast<std::size_t>(3 * b + t - 4)) = {b, t, 1, 1};
    return p;
}

// The whole construction, bodies 1 and 2 and body 1, on every axis picture (picture 5
// with axes that are not perpendicular), moments about a point given by its coordinates
// and about lettered points; inclined hinges, reversed and mixed senses; five systems
// marked, so the schemes take two pages.
inline Plan mixed_plan(const StudentVariant& v) {
    Plan p;
    const int last = static_cast<int>(v.system(1).points.size());
    p.chosen = {1, 2, 4, 5, 7};
    p.diagram = {"AD", "DK", "BC", 35, 110};
    p.axes_a = 20;
    p.axes_b = 100;
    p.equations = {{{4, 1, 3}, {4, 2, 2}, {4, 3, 1, 0, 1.5, -2.25},
                    {5, 1, 5}, {5, 2, 5}, {5, 3, 1, 2},
                    {1, 3, 1, last}, {1, 1, 4}, {1, 2, 1}}};
    return p;
}

// Body 2, bodies 2 and 3, bodies 1 and 3, all seven systems marked; everything reversed;
// the axes of picture 2 fixed at the fourth equation; moments about typed coordinates
// that are those of a lettered point.
inline Plan pairs_plan(const StudentVariant& v) {
    Plan p;
    p.chosen = {1, 2, 3, 4, 5, 6, 7};
    p.diagram = {"ABCDLO", "A", "D", 200, 250};
    const StudentPoint& d = v.system(7).points.back();
    p.equations = {{{2, 3, 1, 2}, {2, 1, 2}, {2, 2, 2},
                    {7, 1, 2}, {7, 3, 1, 0, d.x, d.y}, {7, 2, 2},
                    {6, 2, 2}, {6, 3, 1, 1}, {6, 1, 2}}};
    p.fix_axes_at = 4;
    return p;
}

}  // namespace q4::testing
