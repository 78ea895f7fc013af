/*
 * Works out the reactions of a variant from statics alone. equilibrium_equations turns the points
 * and loads of the three bodies into nine equations for one OneSidedCase, asking actions_at which
 * columns a point fills, and solve_partial_pivoting solves them. answer_key does this for both
 * cases and compares the signs of the ninth unknown.
 */
#include "data/answer_key.hpp"

#include <cmath>
#include <utility>

#include "data/load_variant.hpp"

namespace q4 {

namespace {

// What a unit value of the unknown in `column` exerts on the body: two force components and a
// moment.
struct Action {
    int column;
    double fx, fy, m;
};

bool letter_in_body(const WorkingModel& m, int body, char letter) {
    for (int i = 1; i <= m.PointCount.at(body); ++i)
        if (m.PointLetter.at(body, i) == letter) return true;
    return false;
}

// +1 unless a lower-numbered body shares the point, which takes the positive direction.
double joint_sign(const WorkingModel& m, int body, char letter) {
    // A letter shared by bodies 1 and 3 gives +1 on body 1 and -1 on body 3, so the joint's
    // reactions cancel when the two are added.
    for (int other = 1; other < body; ++other)
        if (letter_in_body(m, other, letter)) return -1.0;
    return 1.0;
}

int actions_at(const WorkingModel& m, int body, int i, OneSidedCase c, Action out[3]) {
    const int kind = m.PointKind.at(body, i);
    const UnknownList& u = m.PointUnknowns.at(body, i);
    // The unknown that acts in this case; a one-sided point carrying the other one adds nothing.
    const int active = c == OneSidedCase::E ? 9 : 10;
    switch (kind) {
        case 12: case 13: case 14: case 15: {
            if (u.at(1) < 1 || u.at(2) != active) return 0;
            const double fx = kind == 12 ? 1.0 : kind == 14 ? -1.0 : 0.0;
            const double fy = kind == 13 ? 1.0 : kind == 15 ? -1.0 : 0.0;
            // Column 9 in both cases: RF is unknown 10, but column 10 holds the right-hand side.
            // The sense is fixed by the kind, so joint_sign is not applied.
            out[0] = {9, fx, fy, 0.0};
            return 1;
        }
        default: break;
    }
    const double s = joint_sign(m, body, m.PointLetter.at(body, i));
    // u holds the count and then the unknowns' numbers. For kind 4 with u = 2, 3, 4, column 3 gets
    // a force along x and column 4 a moment.
    switch (kind) {
        case 1: out[0] = {u.at(2), s, 0, 0}; return 1;
        case 2: out[0] = {u.at(2), 0, s, 0}; return 1;
        case 3: out[0] = {u.at(2), s, 0, 0}; out[1] = {u.at(3), 0, s, 0}; return 2;
        case 4: out[0] = {u.at(2), s, 0, 0}; out[1] = {u.at(3), 0, 0, s}; return 2;
        case 5: out[0] = {u.at(2), 0, s, 0}; out[1] = {u.at(3), 0, 0, s}; return 2;
        default: return 0;
    }
}

}  // namespace

Matrix equilibrium_equations(const WorkingModel& m, OneSidedCase c) {
    Matrix a{};
    for (int body = 1; body <= 3; ++body) {
        const int rx = 3 * body - 2, ry = rx + 1, rm = rx + 2;
        // The first point is the moment centre, so reactions passing through it drop out of row
        // rm.
        const double x0 = m.PointXY.at(body, 1).at(1);
        const double y0 = m.PointXY.at(body, 1).at(2);
        for (int i = 1; i <= m.PointCount.at(body); ++i) {
            Action acts[3];
            const int n = actions_at(m, body, i, c, acts);
            const double dx = m.PointXY.at(body, i).at(1) - x0;
            const double dy = m.PointXY.at(body, i).at(2) - y0;
            for (int j = 0; j < n; ++j) {
                const Action& act = acts[j];
                a.at(rx, act.column) += act.fx;
                a.at(ry, act.column) += act.fy;
                a.at(rm, act.column) += dx * act.fy - dy * act.fx + act.m;
            }
        }
        for (int k = 1; k <= m.LoadCount.at(body); ++k) {
            const Triple& f = m.LoadValue.at(body, k);
            const double dx = m.LoadXY.at(body, k).at(1) - x0;
            const double dy = m.LoadXY.at(body, k).at(2) - y0;
            // Loads are known and go to the right-hand side, hence the minus. A load fx = 5 at dx
            // = 0, dy = 2 has the moment -10, so rx receives -5 and rm +10.
            a.at(rx, 10) -= f.at(1);
            a.at(ry, 10) -= f.at(2);
            a.at(rm, 10) -= dx * f.at(2) - dy * f.at(1) + f.at(3);
        }
    }
    return a;
}

std::optional<Solution9> solve_partial_pivoting(Matrix a) {
    constexpr int n = 9;
    double scale = 0;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) scale = std::max(scale, std::fabs(a.at(r, c)));
    if (scale == 0) return std::nullopt;
    // Relative to the largest coefficient, so the test does not depend on units: with 4 as the
    // largest, a pivot up to 4e-10 counts as zero.
    const double tiny = scale * 1e-10;
    for (int col = 1; col <= n; ++col) {
        int pivot = col;
        for (int r = col + 1; r <= n; ++r)
            if (std::fabs(a.at(r, col)) > std::fabs(a.at(pivot, col))) pivot = r;
        if (std::fabs(a.at(pivot, col)) <= tiny) return std::nullopt;
        // The free term in column n + 1 must move with its row.
        if (pivot != col)
            for (int c = 1; c <= n + 1; ++c) std::swap(a.at(pivot, c), a.at(col, c));
        for (int r = col + 1; r <= n; ++r) {
            const double f = a.at(r, col) / a.at(col, col);
            if (f == 0) continue;
            for (int c = col; c <= n + 1; ++c) a.at(r, c) -= f * a.at(col, c);
        }
    }
    Solution9 x{};
    // Goes from the last row up, as each row needs the unknowns to its right already found.
    for (int r = n; r >= 1; --r) {
        double sum = a.at(r, n + 1);
        for (int c = r + 1; c <= n; ++c) sum -= a.at(r, c) * x.at(c);
        x.at(r) = sum / a.at(r, r);
    }
    return x;
}

AnswerKey answer_key(const WorkingModel& m) {
    AnswerKey key;
    key.case_e = solve_partial_pivoting(equilibrium_equations(m, OneSidedCase::E));
    key.case_f = solve_partial_pivoting(equilibrium_equations(m, OneSidedCase::F));
    // Both solutions are required, because RE() and RF() return 0 for a missing one, which would
    // look like a reaction that is not positive.
    if (key.case_e && key.case_f) {
        // RE = 3 with RF = -2 gives 'E'; two positive values, or none, leave '?'. Zero does not
        // count as positive.
        const bool e = key.RE() > 0, f = key.RF() > 0;
        if (e != f) key.works = e ? 'E' : 'F';
    }
    return key;
}

AnswerKey answer_key_of_variant(int v, const VariantBook& book) {
    WorkingModel m;
    load_variant(m, v, book);
    return answer_key(m);
}

}  // namespace q4
