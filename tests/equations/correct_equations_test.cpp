// The program's correct rows against the correct student's own: for every variant, three
// plans and both cases, the rows of the expected coefficients equal the rows the student
// works out from his diagrams; in whole runs in process the matrices the dialogue leaves
// are his, RE and RF are his, and a number off by 0.02 is reported while 0.009 passes.

#include <gtest/gtest.h>

#include <numbers>

#include "support/test_budget.hpp"
#include "equations/expected_coefficients.hpp"
#include "equations/unit_actions.hpp"
#include "support/parallel.hpp"
#include "support/run_script.hpp"
#include "support/scripted_run.hpp"
#include "support/student_model.hpp"

namespace q4::testing {
namespace {

std::vector<std::pair<std::string, Plan>> plans_of(const StudentVariant& v) {
    return {{"bodies", bodies_plan()}, {"mixed", mixed_plan(v)}, {"pairs", pairs_plan(v)}};
}

std::string where(int variant, const std::string& plan, char c, int e) {
    return "variant " + std::to_string(variant) + ", plan " + plan + ", case " + c +
           ", equation " + std::to_string(e);
}

TEST(CorrectEquations, ExpectedRowsAreTheStudentsOwn) {
    for (int n = 1; n <= kVariantCount; ++n) {
        const StudentVariant v = student_variant(n);
        for (const auto& [name, plan] : plans_of(v))
            for (char c : {'E', 'F'}) {
                WorkingModel m;
                ASSERT_EQ(put_answers(m, v, plan.chosen, c, plan.diagram), "");
                prepare_unit_actions(m);
                m.AxesAngleA = plan.axes_a * std::numbers::pi / 180;
                m.AxesAngleB = plan.axes_b * std::numbers::pi / 180;
                const Rows own = plan_rows(v, plan, c);
                for (int e = 1; e <= 9; ++e) {
                    const EquationPlan& q = plan.equations.at(static_cast<std::size_t>(e - 1));
                    const Balance b = balance_of(v, plan, e);
                    if (q.type == 3)
                        moment_expectations(m, e, q.system, b.mx, b.my);
                    else
                        projection_expectations(m, e, q.system, axis_angle(m, q.axes, q.type));
                    const Matrix& theirs = c == 'E' ? m.ExpectedE : m.ExpectedF;
                    for (int col = 1; col <= 10; ++col) {
                        const double mine = own[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(col - 1)];
                        ASSERT_NEAR(theirs.at(e, col), mine, 1e-9) << where(n, name, c, e) << ", column " << col;
                        ASSERT_TRUE(number_accepted(mine + 0.009, theirs.at(e, col)));
                        ASSERT_FALSE(number_accepted(mine - 0.02, theirs.at(e, col)));
                    }
                }
            }
    }
}

// The whole dialogue in process, ended as main ends it.
struct InProcess {
    explicit InProcess(const std::vector<std::string>& lines) : run(lines) { status = run.finish(); }
    ScriptedRun run;
    int status = -1;
};

TEST(CorrectEquations, WholeRunsLeaveTheStudentsMatricesAndReactions) {
    // Every variant on one of the plans in turn, side by side.
    struct Outcome {
        int status = -1;
        std::string message;
        WorkingModel model;
    };
    std::vector<Outcome> outcomes(kVariantCount);
    for_each_parallel(outcomes.size(), [&](std::size_t i) {
        const int n = static_cast<int>(i) + 1;
        if (!whole_runs_of(n)) return;
        const StudentVariant v = student_variant(n);
        const auto [name, plan] = plans_of(v)[i % 3];
        const RunOptions opt{name == "bodies", false, 1, name == "mixed" ? "y" : ""};
        InProcess r(run_script(v, plan, opt));
        outcomes[i] = {r.status, r.run.message, r.run.run.model};
    });
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const StudentVariant v = student_variant(n);
        const auto [name, plan] = plans_of(v)[i % 3];
        if (!whole_runs_of(n)) continue;
        SCOPED_TRACE("variant " + std::to_string(n) + ", plan " + name);
        ASSERT_EQ(outcomes[i].status, 0) << outcomes[i].message;
        const WorkingModel& m = outcomes[i].model;
        for (char c : {'E', 'F'}) {
            const Rows own = plan_rows(v, plan, c);
            const Matrix& theirs = c == 'E' ? m.ExpectedE : m.ExpectedF;
            for (int e = 1; e <= 9; ++e)
                for (int col = 1; col <= 10; ++col)
                    EXPECT_NEAR(theirs.at(e, col), own[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(col - 1)], 1e-9)
                        << "case " << c << ", equation " << e << ", column " << col;
        }
        const auto e = solve_rows(plan_rows(v, plan, 'E'));
        const auto f = solve_rows(plan_rows(v, plan, 'F'));
        ASSERT_TRUE(e && f);
        // The typed numbers carry eight decimals, the stored reals about eleven digits.
        EXPECT_NEAR(m.ReactionE, e->x[8], 1e-4);
        EXPECT_NEAR(m.ReactionF, f->x[8], 1e-4);
        for (int u = 1; u <= 9; ++u) EXPECT_NEAR(m.Solution.at(u), f->x[static_cast<std::size_t>(u - 1)], 1e-4);
    }
}

TEST(CorrectEquations, ANumberOffByMoreThanTheToleranceIsReported) {
    struct Case {
        int equation, column;
        double by;
        bool reported;
        const char* panel;  // the second line of the error panel
    };
    const StudentVariant v = student_variant(1);
    for (const Case& c : {Case{2, 10, 0.02, true, "члена в уравнении  2."},
                          Case{2, 10, -0.009, false, ""},
                          Case{5, 4, -0.02, true, "при неизвестной YC в уравнении  5."},
                          Case{5, 4, 0.009, false, ""}}) {
        Faults f;
        f.wrong_equation = c.equation;
        f.wrong_column = c.column;
        f.wrong_by = c.by;
        InProcess r(run_script(v, bodies_plan(), {}, f));
        SCOPED_TRACE("equation " + std::to_string(c.equation) + ", column " + std::to_string(c.column) +
                     ", off by " + std::to_string(c.by));
        EXPECT_EQ(r.status, 0) << r.run.message;
        const WorkingModel& m = r.run.run.model;
        EXPECT_EQ(m.CoefficientOk.at(c.equation, c.column), !c.reported);
        if (c.reported) {
            EXPECT_NEAR(m.StudentMatrix.at(c.equation, c.column), m.ExpectedE.at(c.equation, c.column) + c.by,
                        1e-7);
            EXPECT_NE(find_frame(r.run, 24, 10, c.panel), 0);
            EXPECT_NE(find_frame(r.run, 25, 9, kCorrectionFirstLine), 0);
            EXPECT_EQ(m.ReactionE, 0.0) << "the run went on past the results";
        } else {
            EXPECT_NE(m.ReactionF, 0.0) << "the run did not reach the conclusion";
        }
    }
}

}  // namespace
}  // namespace q4::testing
