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

TEST(CorrectStudent, CountsTheSchemePagesAsTheSchemesArePlaced) {
    struct Case {
        std::vector<int> items;
        std::vector<int> places;
        int pages;
    };
    for (const Case& c : {Case{{1, 2, 5}, {2, 3, 4}, 1}, Case{{4, 1, 2, 3, 5, 6}, {1, 2, 3, 4, 6, 7}, 2},
                          Case{{1, 4, 2}, {2, 1, 3}, 1}, Case{{1, 2, 3, 4}, {2, 3, 4, 1}, 1},
                          Case{{1, 2, 3, 5}, {2, 3, 4, 6}, 2}}) {
        std::vector<int> places;
        for (int k = 1; k <= static_cast<int>(c.items.size()); ++k) places.push_back(place_of_item(c.items, k));
        EXPECT_EQ(places, c.places);
        EXPECT_EQ(scheme_pages(c.items), c.pages);
    }
}

}  // namespace
}  // namespace q4::testing
