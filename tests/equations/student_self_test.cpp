// The correct student on his own: every plan is one a correct run can follow, its nine
// equations are independent, and its RE and RF are those of the answer key whatever
// senses, inclined components, axes and moment points it takes.

#include <gtest/gtest.h>

#include "data/answer_key.hpp"
#include "support/run_script.hpp"

namespace q4::testing {
namespace {

std::vector<Plan> plans_of(const StudentVariant& v) {
    return {bodies_plan(), mixed_plan(v), pairs_plan(v)};
}

TEST(CorrectStudent, EveryPlanSolvesToTheAnswerKey) {
    for (int n = 1; n <= kVariantCount; ++n) {
        const StudentVariant v = student_variant(n);
        const AnswerKey key = answer_key_of_variant(n);
        int k = 0;
        for (const Plan& plan : plans_of(v)) {
            ++k;
            SCOPED_TRACE("variant " + std::to_string(n) + ", plan " + std::to_string(k));
            EXPECT_EQ(plan_problems(plan), "");
            const auto e = solve_rows(plan_rows(v, plan, 'E'));
            const auto f = solve_rows(plan_rows(v, plan, 'F'));
            ASSERT_TRUE(e && f);
            EXPECT_GT(std::fabs(e->determinant), 1e-3);
            EXPECT_GT(std::fabs(f->determinant), 1e-3);
            EXPECT_NEAR(e->x[8], key.RE(), 1e-6);
            EXPECT_NEAR(f->x[8], key.RF(), 1e-6);
        }
    }
}

}  // namespace
}  // namespace q4::testing
