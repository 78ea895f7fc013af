#pragma once
// The correct student's equations of equilibrium, worked out the way he works them on
// paper: every reaction of his own diagram and every given load resolved on the axis (a
// dot product with the axis' unit vector) or taken about the moment point (the plane
// cross product), his couples as +1 or -1. Row e reads
// sum of row[u - 1] * X[u] over u = 1..9 = row[9], the loads on the right-hand side.

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "support/correct_student.hpp"

namespace q4::testing {

using Row = std::array<double, 10>;
using Rows = std::array<Row, 9>;

// One part of a reaction picture: a unit force at `angle` degrees, or a couple of `sense`.
struct Component {
    bool couple = false;
    double angle = 0;
    int sense = 0;
};

// Pictures 2..25 by the senses of their x force, y force and couple (0: none).
struct Senses {
    int x, y, m;
};
inline Senses senses_of(int picture) {
    static constexpr Senses kTable[26] = {
        {0, 0, 0},   {0, 0, 0},  {1, 0, 0},   {0, 1, 0},   {-1, 0, 0},  {0, -1, 0},
        {1, 1, 0},   {1, -1, 0}, {-1, 1, 0},  {-1, -1, 0}, {1, 0, 1},   {0, 1, 1},
        {-1, 0, 1},  {0, -1, 1}, {1, 0, -1},  {0, 1, -1},  {-1, 0, -1}, {0, -1, -1},
        {1, 1, 1},   {1, -1, 1}, {-1, 1, 1},  {-1, -1, 1}, {1, 1, -1},  {1, -1, -1},
        {-1, 1, -1}, {-1, -1, -1}};
    return picture >= 0 && picture <= 25 ? kTable[picture] : Senses{0, 0, 0};
}

// The components of a picture in the order of the unknowns at the point.
inline std::vector<Component> components_of(const Answer& ans) {
    std::vector<Component> out;
    if (ans.picture >= 26) {
        out.push_back({false, ans.a, 0});
        if (ans.picture >= 29) out.push_back({false, ans.b, 0});
        if (ans.picture == 27 || ans.picture == 31) out.push_back({true, 0, -1});
        if (ans.picture == 28 || ans.picture == 30) out.push_back({true, 0, 1});
        return out;
    }
    const Senses s = senses_of(ans.picture);
    if (s.x) out.push_back({false, s.x > 0 ? 0.0 : 180.0, 0});
    if (s.y) out.push_back({false, s.y > 0 ? 90.0 : 270.0, 0});
    if (s.m) out.push_back({true, 0, s.m});
    return out;
}

struct Vec {
    double x, y;
};
// The unit vector at `deg` degrees; the axis directions come out exact.
inline Vec unit(double deg) {
    const double r = std::fmod(std::fmod(deg, 360.0) + 360.0, 360.0);
    if (r == 0) return {1, 0};
    if (r == 90) return {0, 1};
    if (r == 180) return {-1, 0};
    if (r == 270) return {0, -1};
    const double rad = deg * std::numbers::pi / 180.0;
    return {std::cos(rad), std::sin(rad)};
}

// The column of a book unknown in a case: 9 is the reaction that arises, the other
// one-sided reaction is in no equation (0).
inline int column_of(int unknown, char case_letter) {
    if (unknown == 9) return case_letter == 'E' ? 9 : 0;
    if (unknown == 10) return case_letter == 'F' ? 9 : 0;
    return unknown;
}

// What one equation is about: projections on an axis at `axis` degrees, or moments about
// (mx, my).
struct Balance {
    int system = 1;
    bool moments = false;
    double axis = 0;
    double mx = 0, my = 0;
};

inline Row balance_row(const StudentVariant& v, const Diagram& d, const Balance& bal, char case_letter) {
    Row row{};
    const StudentSystem& s = v.system(bal.system);
    const Vec e = unit(bal.axis);
    auto effect = [&](double x, double y, double fx, double fy, double m) {
        if (!bal.moments) return fx * e.x + fy * e.y;
        return (x - bal.mx) * fy - (y - bal.my) * fx + m;
    };
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        const StudentPoint& p = s.points[i];
        const std::vector<Component> parts = components_of(d.at(bal.system, static_cast<int>(i) + 1));
        for (std::size_t j = 0; j < parts.size() && j < p.unknowns.size(); ++j) {
            const int col = column_of(p.unknowns[j], case_letter);
            if (col == 0) continue;
            const Component& c = parts[j];
            const Vec f = c.couple ? Vec{0, 0} : unit(c.angle);
            row[static_cast<std::size_t>(col - 1)] += effect(p.x, p.y, f.x, f.y, c.couple ? c.sense : 0);
        }
    }
    for (const StudentLoad& l : s.loads) row[9] -= effect(l.x, l.y, l.fx, l.fy, l.m);
    return row;
}

// Gaussian elimination with partial pivoting, the student's own: the values of the nine
// unknowns and the determinant, or nothing for a singular system.
struct Solved {
    std::array<double, 9> x{};
    double determinant = 0;
};
inline std::optional<Solved> solve_rows(Rows a) {
    Solved out;
    out.determinant = 1;
    for (std::size_t c = 0; c < 9; ++c) {
        std::size_t piv = c;
        for (std::size_t r = c + 1; r < 9; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        if (std::fabs(a[piv][c]) < 1e-9) return std::nullopt;
        if (piv != c) {
            std::swap(a[piv], a[c]);
            out.determinant = -out.determinant;
        }
        out.determinant *= a[c][c];
        for (std::size_t r = c + 1; r < 9; ++r) {
            const double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < 10; ++k) a[r][k] -= f * a[c][k];
        }
    }
    for (std::size_t r = 9; r-- > 0;) {
        double sum = a[r][9];
        for (std::size_t k = r + 1; k < 9; ++k) sum -= a[r][k] * out.x[k];
        out.x[r] = sum / a[r][r];
    }
    return out;
}

}  // namespace q4::testing
