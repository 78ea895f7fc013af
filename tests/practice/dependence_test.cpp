/*
 * Tests that a singular set of nine equilibrium equations is recognised and explained. Declared
 * equations are turned into a model whose rows hold the right numbers, so a dependence can come
 * from the choice of equations alone. The rows go to dependent_combination; its result is checked
 * as text and then passed with the model to dependence_reason. The second test needs no model and
 * hands the search a plain matrix.
 */
#include "practice/dependence_reason.hpp"

#include <gtest/gtest.h>

#include "data/codes.hpp"
#include "slip_fixture.hpp"
#include "solution/solver.hpp"

namespace q4::testing {
namespace {

using S = SlipSetup;

// One declared equation: its system, type (1 Ox, 2 Oy on axis picture 1, 3 moments) and,
// for moments, the letter of the point.
struct Declared {
    int system, type;
    // Stays 0 for projections, where put_equations does not read it.
    char point = 0;
};

// The nine equations typed right into the model, declarations and rows.
void put_equations(SlipSetup& s, const std::array<Declared, 9>& eqs) {
    WorkingModel& m = s.m;
    for (int e = 1; e <= 9; ++e) {
        const Declared& d = eqs.at(static_cast<std::size_t>(e - 1));
        m.EquationSystem.at(e) = d.system;
        m.EquationTypes.at(e) = d.type;
        m.EquationAxes.at(e) = 1;
        EquationFrame f = d.type == 3 ? s.about(d.system, d.point)
                                      : S::projections(d.system, d.type == 1 ? 0 : 90, 0, d.type);
        m.MomentPointXY.at(e) = Pair{};
        m.MomentPointXY.at(e).at(1) = f.xm;
        m.MomentPointXY.at(e).at(2) = f.ym;
        // Column 10 is the free term, filled along with the nine coefficients.
        for (int c = 1; c <= 10; ++c) m.StudentMatrix.at(e, c) = s.correct(f, c);
    }
}

// The copy leaves out column 10, since the independence of the equations rests on the coefficients
// of the unknowns alone.
double det_of(const Matrix& a) {
    SquareMatrix q{};
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) q.at(r, c) = a.at(r, c);
    return determinant(9, q);
}

// Variant 1, body 1 AFC has its points A (0, 0), F (0, 6), C (0, 8) on one vertical line.
TEST(Dependence, TheCombinationAndWhyForThreeShapes) {
    struct Case {
        const char* shape;
        std::array<Declared, 9> eqs;
        const char* combination;
        const char* reason;
    };
    // Bodies 2 and 3 get ordinary independent sets, so in the first two shapes the dependence lies
    // among the three equations of body 1.
    const Declared b2[] = {{2, 1}, {2, 2}, {2, 3, 'D'}};
    const Declared b3[] = {{3, 1}, {3, 2}, {3, 3, 'D'}};
    // For points on x = 0, the moment sum about height y is the sum about A plus y times the Ox
    // sum X. So M(F) = M(A) + 6X and M(C) = M(A) + 8X: the second shape is the latter as it
    // stands, and removing X from both gives the first, 3M(C) = 4M(F) - M(A). In the third shape
    // the forces the two bodies exert on each other at C cancel in the sum.
    const Case cases[] = {
        {"moments about A, F and C",
         {{{1, 3, 'A'}, {1, 3, 'F'}, {1, 3, 'C'}, b2[0], b2[1], b2[2], b3[0], b3[1], b3[2]}},
         "3 · уравнение 3 = - уравнение 1 + 4 · уравнение 2",
         "Три уравнения моментов для тела AFC (1, 2 и 3) составлены относительно точек A, F и C, "
         "лежащих на одной прямой: такие уравнения зависимы."},
        {"moments about A and C, projections on Ox",
         {{{1, 3, 'A'}, {1, 1}, {1, 3, 'C'}, b2[0], b2[1], b2[2], b3[0], b3[1], b3[2]}},
         "уравнение 3 = уравнение 1 + 8 · уравнение 2",
         "Ось проекций уравнения 2 перпендикулярна прямой через точки моментов A и C (уравнения 1 "
         "и 3): такие три уравнения зависимы."},
        {"bodies 1 and 2 on Ox with each of them",
         {{{1, 1}, {1, 3, 'A'}, {2, 1}, {2, 3, 'D'}, {5, 1}, b3[0], b3[1], b3[2], {5, 2}}},
         "уравнение 5 = уравнение 1 + уравнение 3",
         "Уравнение 5 для тела AFC + CED складывается из таких же уравнений для его частей "
         "(уравнения 1 и 3)."},
    };
    for (const Case& c : cases) {
        SlipSetup s(1, {1, 2, 3, 5});
        put_equations(s, c.eqs);
        // Checks the premise first: a set that was not singular would make the texts below
        // meaningless.
        ASSERT_LT(std::fabs(det_of(s.m.StudentMatrix)), kDependencyThreshold) << c.shape;
        const auto comb = dependent_combination(s.m.StudentMatrix);
        ASSERT_TRUE(comb) << c.shape;
        EXPECT_EQ(combination_text(*comb), c.combination) << c.shape;
        EXPECT_EQ(dependence_reason(s.m, *comb), std::vector<std::string>{c.reason}) << c.shape;
    }
}

TEST(Dependence, CombinationOfAHandMadeMatrix) {
    Matrix a{};
    for (int e = 1; e <= 9; ++e) a.at(e, e) = e;  // independent rows but the last
    for (int c = 1; c <= 9; ++c) a.at(9, c) = a.at(3, c) + 2 * a.at(5, c);
    const auto comb = dependent_combination(a);
    ASSERT_TRUE(comb);
    EXPECT_EQ(combination_text(*comb), "уравнение 9 = уравнение 3 + 2 · уравнение 5");
    EXPECT_EQ(comb->equations(), (std::vector<int>{3, 5, 9}));

    // Row 9 holds 3 in column 3, 10 in column 5 and 0 on the diagonal; with a 1 there the matrix
    // is triangular with no zero on its diagonal.
    a.at(9, 9) = 1;  // now independent
    EXPECT_FALSE(dependent_combination(a));
    a.row(4).fill(0);  // a row of zeros
    const auto zero = dependent_combination(a);
    ASSERT_TRUE(zero);
    // A zero row needs no other equation to cancel it, so it stands alone on the left.
    EXPECT_EQ(zero->left, 4);
    EXPECT_TRUE(zero->terms.empty());
}

}  // namespace
}  // namespace q4::testing
