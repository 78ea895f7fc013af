#include "practice/inferred_frame.hpp"

#include <gtest/gtest.h>

#include "practice/slip_text.hpp"
#include "slip_fixture.hpp"

namespace q4::testing {
namespace {

using S = SlipSetup;

// Variant 1, body 2 (CED): XC YC at C (0, 8), RE at E (-9, 4), XD YD at D (-9, 0).
const SlipSetup& v1() {
    static const SlipSetup s(1, {1, 2, 3});
    return s;
}

// The student's paper row of `paper` typed column by column into an equation declared as
// `declared`: what the program says at each column, as it says it.
std::vector<std::string> said(const SlipSetup& s, const EquationFrame& declared,
                              const EquationFrame& paper, int last) {
    TypedRow typed{};
    std::vector<std::string> out;
    for (int c = 1; c <= last; ++c) {
        typed.at(c) = s.correct(paper, c);
        if (std::fabs(*typed.at(c) - s.correct(declared, c)) <= 0.01) continue;
        const auto slips = diagnose_number(s.m, declared, typed, c);
        out.push_back(hint_sentences(s.m, declared, c, slips).front());
    }
    return out;
}

TEST(InferredFrame, TheMomentPointOfTheWholeRowOnceTwoNumbersFixIt) {
    const SlipSetup& s = v1();
    const EquationFrame about_d = s.about(2, 'D');
    // About C: XC and YC are 0 there, each wrong alone; XD then shows the point.
    EXPECT_EQ(said(s, about_d, s.about(2, 'C'), 5),
              (std::vector<std::string>{
                  "Подходит несколько ошибок, по этому числу их не различить: точка моментов или "
                  "пропущенное слагаемое.",
                  "Подходит несколько ошибок, по этому числу их не различить: точка моментов или "
                  "пропущенное слагаемое.",
                  "Похоже, моменты взяты относительно точки C, а не точки D."}));
    // A point that is not one of the system's is named by its coordinates.
    const std::vector<std::string> typed = said(s, about_d, S::moments(2, 2.5, 3), 9);
    ASSERT_GE(typed.size(), 3u);
    EXPECT_EQ(typed[2], "Похоже, моменты взяты относительно точки (2.5, 3), а не точки D.");
    EXPECT_EQ(typed.back(), typed[2]);
}

TEST(InferredFrame, TheAxisOfTheWholeRow) {
    const SlipSetup& s = v1();
    const EquationFrame ox = S::projections(2, 0, 90);
    const std::vector<std::string> typed = said(s, ox, S::projections(2, 30, 120), 5);
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[2], "Похоже, проекции взяты на ось под углом 30 град. к оси x, а не 0 град.");
    // Projected on Oy throughout: the other axis of the picture by its name.
    const std::vector<std::string> oy = said(s, ox, S::projections(2, 90, 0), 9);
    EXPECT_EQ(oy.back(), "Похоже, проекции взяты на ось Oy, а не на ось Ox.");
}

// One sign slip after right numbers: the other numbers fix the declared point, so no
// other point is inferred and the sign is named.
TEST(InferredFrame, ASingleSlipAmongRightNumbersIsNoOtherPoint) {
    const SlipSetup& s = v1();
    const EquationFrame about_d = s.about(2, 'D');
    TypedRow typed{};
    for (int c = 1; c <= 8; ++c) typed.at(c) = s.correct(about_d, c);
    typed.at(9) = -s.correct(about_d, 9);
    EXPECT_FALSE(inferred_moment_point(s.m, about_d, typed, 9));
    EXPECT_EQ(diagnosis_name(9, diagnose_number(s.m, about_d, typed, 9)), "знак или точка моментов");
    // Too few numbers to fix a point: nothing inferred.
    TypedRow two{};
    two.at(3) = s.about_point(about_d, 'C', 3);
    two.at(4) = s.about_point(about_d, 'C', 4);
    EXPECT_FALSE(inferred_moment_point(s.m, about_d, two, 4));
}

}  // namespace
}  // namespace q4::testing
