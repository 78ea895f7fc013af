// The answer key: variant 1 against the assignment's own numbers, and every variant checked
// by an independent virtual-work computation of RE and RF.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "data/answer_key.hpp"
#include "data/book_view.hpp"
#include "data/load_variant.hpp"
#include "data/variant_book.hpp"

namespace q4 {
namespace {

using testing::ViewBody;
using testing::ViewPoint;

TEST(AnswerKey, VariantOneGivesTheKnownReactions) {
    const AnswerKey key = answer_key_of_variant(1);
    ASSERT_TRUE(key.case_e && key.case_f);
    EXPECT_NEAR(key.RE(), -23.7703, 5e-5);
    EXPECT_NEAR(key.RF(), 18.6434, 5e-5);
    EXPECT_EQ(key.works, 'F');
}

TEST(AnswerKey, SolverFindsSingularAndRegularSystems) {
    Matrix a{};
    for (int i = 1; i <= 9; ++i) {
        a.at(i, i) = i;
        a.at(i, 10) = 2.0 * i;
    }
    // A zero on the diagonal needs the row exchange.
    std::swap(a.row(1), a.row(2));
    const auto x = solve_partial_pivoting(a);
    ASSERT_TRUE(x);
    for (int i = 1; i <= 9; ++i) EXPECT_NEAR(x->at(i), 2.0, 1e-12);
    a.row(3) = a.row(4);
    EXPECT_FALSE(solve_partial_pivoting(a));
}

// --- virtual work ----------------------------------------------------------------------
// With both one-sided constraints taken away the three bodies form a mechanism of one degree
// of freedom. Body b moves with (u, v, w): a point (x, y) of it has the velocity
// (u - w y, v + w x). The joints and supports give eight conditions on the nine numbers;
// their null vector is the motion. Then RE * dE + W = 0, with W the power of the loads and
// dE the power of a unit RE along the senses of its two ends; the same for F.

using Motion = std::array<double, 9>;
using Row = std::array<double, 9>;

double determinant(std::vector<std::vector<double>> a) {
    const std::size_t n = a.size();
    double det = 1;
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        if (a[p][c] == 0) return 0;
        if (p != c) {
            std::swap(a[p], a[c]);
            det = -det;
        }
        det *= a[c][c];
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
        }
    }
    return det;
}

// Cofactors of the 8 x 9 condition matrix: the null vector when its rank is 8.
Motion null_vector(const std::vector<Row>& rows) {
    Motion n{};
    for (std::size_t j = 0; j < 9; ++j) {
        std::vector<std::vector<double>> minor;
        for (const Row& r : rows) {
            std::vector<double> m;
            for (std::size_t k = 0; k < 9; ++k)
                if (k != j) m.push_back(r[k]);
            minor.push_back(m);
        }
        n[j] = (j % 2 ? -1 : 1) * determinant(minor);
    }
    return n;
}

// Velocity of (x, y) on body b (0-based) as coefficients on the motion.
Row velocity_x(int b, double, double y) {
    Row r{};
    r[static_cast<std::size_t>(3 * b)] = 1;
    r[static_cast<std::size_t>(3 * b + 2)] = -y;
    return r;
}
Row velocity_y(int b, double x, double) {
    Row r{};
    r[static_cast<std::size_t>(3 * b + 1)] = 1;
    r[static_cast<std::size_t>(3 * b + 2)] = x;
    return r;
}
Row rotation(int b) {
    Row r{};
    r[static_cast<std::size_t>(3 * b + 2)] = 1;
    return r;
}
Row minus(Row a, const Row& b) {
    for (std::size_t k = 0; k < 9; ++k) a[k] -= b[k];
    return a;
}
double dot(const Row& a, const Motion& q) {
    double s = 0;
    for (std::size_t k = 0; k < 9; ++k) s += a[k] * q[k];
    return s;
}

struct VirtualWork {
    double W = 0, dE = 0, dF = 0;
    int conditions = 0;
    double RE() const { return -W / dE; }
    double RF() const { return -W / dF; }
};

VirtualWork virtual_work(int v) {
    const auto bodies = testing::view_variant(v);
    std::vector<Row> rows;
    for (int b = 0; b < 3; ++b) {
        for (const ViewPoint& p : bodies[static_cast<std::size_t>(b)].points) {
            if (p.kind >= 12) continue;
            int other = -1;
            for (int c = 0; c < 3; ++c)
                for (const ViewPoint& q : bodies[static_cast<std::size_t>(c)].points)
                    if (c != b && q.letter == p.letter) other = c;
            if (other >= 0 && other < b) continue;  // the joint was taken at its first body
            const auto relative = [&](Row (*f)(int, double, double)) {
                Row r = f(b, p.x, p.y);
                return other >= 0 ? minus(r, f(other, p.x, p.y)) : r;
            };
            const Row turn = other >= 0 ? minus(rotation(b), rotation(other)) : rotation(b);
            switch (p.kind) {
                case 1: rows.push_back(relative(velocity_x)); break;
                case 2: rows.push_back(relative(velocity_y)); break;
                case 3: rows.push_back(relative(velocity_x)); rows.push_back(relative(velocity_y)); break;
                case 4: rows.push_back(relative(velocity_x)); rows.push_back(turn); break;
                case 5: rows.push_back(relative(velocity_y)); rows.push_back(turn); break;
                default: ADD_FAILURE() << "kind " << p.kind;
            }
        }
    }
    VirtualWork vw;
    vw.conditions = static_cast<int>(rows.size());
    if (rows.size() != 8) return vw;
    const Motion q = null_vector(rows);
    for (int b = 0; b < 3; ++b) {
        for (const auto& l : bodies[static_cast<std::size_t>(b)].loads) {
            vw.W += l.fx * dot(velocity_x(b, l.x, l.y), q) + l.fy * dot(velocity_y(b, l.x, l.y), q) +
                    l.m * dot(rotation(b), q);
        }
        for (const ViewPoint& p : bodies[static_cast<std::size_t>(b)].points) {
            if (p.kind < 12) continue;
            const double sx = p.kind == 12 ? 1 : p.kind == 14 ? -1 : 0;
            const double sy = p.kind == 13 ? 1 : p.kind == 15 ? -1 : 0;
            const double power = sx * dot(velocity_x(b, p.x, p.y), q) + sy * dot(velocity_y(b, p.x, p.y), q);
            (p.unknowns[0] == 9 ? vw.dE : vw.dF) += power;
        }
    }
    return vw;
}

TEST(AnswerKey, EveryVariantHasOneRightConclusion) {
    int e_works = 0, f_works = 0;
    for (int v = 1; v <= kVariantCount; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        const AnswerKey key = answer_key_of_variant(v);
        ASSERT_TRUE(key.case_e) << "case E singular";
        ASSERT_TRUE(key.case_f) << "case F singular";
        ASSERT_NE(key.works, '?') << "RE " << key.RE() << ", RF " << key.RF();
        (key.works == 'E' ? e_works : f_works) += 1;
        EXPECT_GE(std::fabs(key.RE()), 0.1);
        EXPECT_GE(std::fabs(key.RF()), 0.1);
        for (const auto* s : {&*key.case_e, &*key.case_f})
            for (int i = 1; i <= 9; ++i) EXPECT_LE(std::fabs(s->at(i)), 200) << "unknown " << i;

        const VirtualWork vw = virtual_work(v);
        ASSERT_EQ(vw.conditions, 8);
        const double scale = std::fabs(vw.dE) + std::fabs(vw.dF);
        ASSERT_GT(scale, 0) << "the supports and joints leave more than one motion";
        EXPECT_GT(std::fabs(vw.dE) / scale, 1e-6) << "E does not stop the mechanism";
        EXPECT_GT(std::fabs(vw.dF) / scale, 1e-6) << "F does not stop the mechanism";
        EXPECT_NEAR(vw.RE(), key.RE(), 1e-7 * (1 + std::fabs(key.RE())));
        EXPECT_NEAR(vw.RF(), key.RF(), 1e-7 * (1 + std::fabs(key.RF())));
    }
    // The conclusion differs across the book.
    EXPECT_GE(e_works, 10);
    EXPECT_GE(f_works, 10);
}

TEST(AnswerKey, EquationsFollowTheSignConventions) {
    WorkingModel m;
    load_variant(m, 1);
    const Matrix a = equilibrium_equations(m, OneSidedCase::E);
    // Body 1: XA, XC on it in +x; moments about A: XC at height 8 gives -8.
    EXPECT_EQ(a.at(1, 1), 1);
    EXPECT_EQ(a.at(1, 3), 1);
    EXPECT_EQ(a.at(3, 3), -8);
    EXPECT_EQ(a.at(1, 10), -9);     // the 9 kN load moves to the right-hand side
    EXPECT_EQ(a.at(1, 9), 0);       // F carries nothing in case E
    // Body 2 receives -XC, -YC; E (kind 12) pulls it in +x.
    EXPECT_EQ(a.at(4, 3), -1);
    EXPECT_EQ(a.at(5, 4), -1);
    EXPECT_EQ(a.at(4, 9), 1);
    // Body 3: K (kind 14) in -x at height 4 above D: moment +4 about D.
    EXPECT_EQ(a.at(7, 9), -1);
    EXPECT_EQ(a.at(9, 9), 4);
    EXPECT_EQ(a.at(9, 10), -10);    // the couple
    const Matrix f = equilibrium_equations(m, OneSidedCase::F);
    EXPECT_EQ(f.at(1, 9), -1);      // F (kind 14) on body 1
    EXPECT_EQ(f.at(3, 9), 6);
    EXPECT_EQ(f.at(7, 9), 1);       // N (kind 12) on body 3
    EXPECT_EQ(f.at(4, 9), 0);
}

}  // namespace
}  // namespace q4
