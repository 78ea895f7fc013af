#include "solution/solver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace q4 {
namespace {

using Rows = std::vector<std::vector<double>>;

SquareMatrix matrix_of(const Rows& rows) {
    SquareMatrix m{};
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            m.at(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
    return m;
}

SolverVector vector_of(const std::vector<double>& v) {
    SolverVector x{};
    for (std::size_t i = 0; i < v.size(); ++i) x.at(static_cast<int>(i) + 1) = v[i];
    return x;
}

// The determinant by its definition: the signed sum over all permutations.
double leibniz(const Rows& a) {
    const int n = static_cast<int>(a.size());
    std::vector<int> p(a.size());
    for (int i = 0; i < n; ++i) p[static_cast<std::size_t>(i)] = i;
    double sum = 0;
    do {
        int inversions = 0;
        double product = 1;
        for (int i = 0; i < n; ++i) {
            product *= a[static_cast<std::size_t>(i)]
                        [static_cast<std::size_t>(p[static_cast<std::size_t>(i)])];
            for (int j = i + 1; j < n; ++j)
                if (p[static_cast<std::size_t>(i)] > p[static_cast<std::size_t>(j)]) ++inversions;
        }
        sum += inversions % 2 == 0 ? product : -product;
    } while (std::next_permutation(p.begin(), p.end()));
    return sum;
}

// The largest |sum_j a[i][j] x[j] - b[i]|.
double residual(const Rows& a, const SolverVector& x, const std::vector<double>& b) {
    double worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        double s = -b[i];
        for (std::size_t j = 0; j < a.size(); ++j) s += a[i][j] * x.at(static_cast<int>(j) + 1);
        worst = std::max(worst, std::fabs(s));
    }
    return worst;
}

Rows identity(int n) {
    Rows a(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0));
    for (std::size_t i = 0; i < a.size(); ++i) a[i][i] = 1;
    return a;
}

Rows diagonal(const std::vector<double>& d) {
    Rows a = identity(static_cast<int>(d.size()));
    for (std::size_t i = 0; i < d.size(); ++i) a[i][i] = d[i];
    return a;
}

TEST(Solver, IdentityGivesTheRightHandSide) {
    const std::vector<double> b{1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(determinant(9, matrix_of(identity(9))), 1);
    SolverVector x{};
    ASSERT_TRUE(solve_system(9, matrix_of(identity(9)), vector_of(b), x));
    EXPECT_EQ(x, vector_of(b));
}

TEST(Solver, DeterminantsAgainstTheDefinition) {
    struct Case {
        std::string what;
        Rows a;
    };
    const Case cases[] = {
        {"one by one", {{-2.5}}},
        {"column exchange ((0,1),(1,0))", {{0, 1}, {1, 0}}},
        {"row exchange only", {{1, 0}, {3, 1}}},
        {"column exchange only", {{1, 3}, {0, 1}}},
        {"row and column exchange", {{1, 2}, {3, 4}}},
        {"pivot chain", {{0, 0, 2}, {3, 0, 0}, {0, 5, 0}}},
        {"equal magnitudes", {{2, -2, 1}, {-2, 2, 3}, {1, 4, -2}}},
        {"three by three", {{2, -1, 0.5}, {4, 7, -3}, {-6, 1, 9}}},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.a.size());
        EXPECT_NEAR(determinant(n, matrix_of(c.a)), leibniz(c.a), 1e-12) << c.what;
    }
    EXPECT_EQ(determinant(2, matrix_of({{0, 1}, {1, 0}})), -1);
}

TEST(Solver, DependentSystems) {
    Rows two_equal = identity(9);
    for (std::size_t i = 0; i < 9; ++i)
        for (std::size_t j = 0; j < 9; ++j)
            two_equal[i][j] += 0.5 * static_cast<double>((i * 7 + j * 3) % 5);
    two_equal[6] = two_equal[2];
    Rows three_equal = two_equal;
    three_equal[8] = three_equal[2];
    Rows zero_column = identity(9);
    zero_column[4][4] = 0;
    for (const Rows* a : {&two_equal, &three_equal, &zero_column}) {
        EXPECT_EQ(determinant(9, matrix_of(*a)), 0);
        SolverVector x = vector_of({42, 42, 42, 42, 42, 42, 42, 42, 42});
        EXPECT_FALSE(solve_system(9, matrix_of(*a), vector_of({1, 2, 3, 4, 5, 6, 7, 8, 9}), x));
        EXPECT_EQ(x, vector_of({42, 42, 42, 42, 42, 42, 42, 42, 42}));
    }
}

TEST(Solver, DependencyThreshold) {
    const double below =
        determinant(9, matrix_of(diagonal({1, 0.1, 0.1, 1, 0.1, 0.1, 0.9, 0.1, 1})));
    EXPECT_NEAR(below, 0.000009, 1e-18);
    EXPECT_LT(std::fabs(below), kDependencyThreshold);
    const double above =
        determinant(9, matrix_of(diagonal({0.1, 1, 0.1, -2, 0.1, 0.1, 1, 0.1, -1})));
    EXPECT_NEAR(above, 0.00002, 1e-18);
    EXPECT_GE(std::fabs(above), kDependencyThreshold);
}

TEST(Solver, ColumnExchangeIsUndone) {
    SolverVector x = vector_of({0, 0, 7, 7, 7, 7, 7, 7, 7});
    ASSERT_TRUE(solve_system(2, matrix_of({{0, 1}, {1, 0}}), vector_of({3, 8}), x));
    EXPECT_EQ(x, vector_of({8, 3, 7, 7, 7, 7, 7, 7, 7}));  // entries past n left alone
}

TEST(Solver, SolutionsSatisfyTheirSystems) {
    std::mt19937 gen(20240417);
    std::uniform_real_distribution<double> entry(-10, 10);
    Rows random(9, std::vector<double>(9));
    for (auto& row : random)
        for (double& v : row) v = entry(gen);
    std::vector<double> random_b(9);
    for (double& v : random_b) v = entry(gen);
    struct Case {
        std::string what;
        Rows a;
        std::vector<double> b;
    };
    const Case cases[] = {
        {"pivot chain", {{0, 0, 2}, {3, 0, 0}, {0, 5, 0}}, {4, 9, -10}},
        {"reversed", {{0, 0, 0, 1}, {0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}}, {1, 2, 3, 4}},
        {"three by three", {{2, -1, 0.5}, {4, 7, -3}, {-6, 1, 9}}, {1, -2, 3}},
        {"random nine", random, random_b},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.a.size());
        SolverVector x{};
        ASSERT_TRUE(solve_system(n, matrix_of(c.a), vector_of(c.b), x)) << c.what;
        EXPECT_LT(residual(c.a, x, c.b), 1e-9) << c.what;
    }
    EXPECT_GT(std::fabs(determinant(9, matrix_of(random))), 1);
    EXPECT_NEAR(determinant(9, matrix_of(random)) / leibniz(random), 1, 1e-9);
}

TEST(Solver, OrderOutsideOneToNineFailsLoudly) {
    SolverVector x{};
    EXPECT_THROW(determinant(0, SquareMatrix{}), std::out_of_range);
    EXPECT_THROW(solve_system(10, SquareMatrix{}, SolverVector{}, x), std::out_of_range);
}

}  // namespace
}  // namespace q4
