// Whole runs of the q4 binary by students who go wrong, one per way a run can end: each
// ends with status 0 after reading every line of its script, shows its error on a frame,
// prints it, and prints no results.

#include <gtest/gtest.h>

#include "e2e/whole_run_jobs.hpp"

namespace q4::testing {
namespace {

struct Case {
    std::string name;
    int variant;
    Plan plan;
    Faults faults;
    std::string expect;
    bool printed = true;  // the error's text goes to the protocol too
};

Faults reaction_fault(int system, int index, Answer answer) {
    Faults f;
    f.overridden = {{system, index}};
    f.overrides = {answer};
    f.reaction_errors = 1;
    return f;
}

Plan with_equations(std::vector<int> chosen, std::array<EquationPlan, 9> eqs) {
    Plan p;
    p.chosen = std::move(chosen);
    p.equations = eqs;
    return p;
}

std::vector<Case> cases() {
    const StudentVariant v7 = student_variant(7), v21 = student_variant(21);
    Plan nested = bodies_plan();
    nested.chosen = {1, 2, 3, 5};
    Plan dependent = bodies_plan();
    dependent.equations[8] = dependent.equations[7];  // body 3: Fy twice, no moments
    Faults wrong;
    wrong.wrong_equation = 4;
    wrong.wrong_column = 3;
    wrong.wrong_by = 0.02;
    Faults eight;
    eight.count = "8";
    Faults refuse;
    refuse.comparison = "n";
    return {
        // Variant 1: A is a hinge of body 1, F the end of constraint F on body 1, C the
        // joint of bodies 1 and 2.
        {"kind", 1, bodies_plan(), reaction_fault(1, 1, {2}), "неверно показаны реакции в точке  A"},
        {"absent", 1, bodies_plan(), reaction_fault(1, 2, {4}), "реакция в точке  F  тела"},
        {"nested", 1, nested, reaction_fault(5, 1, {9}), "нет соответствия между направлениями"},
        {"dismembering", 1, bodies_plan(), reaction_fault(2, 1, {6}), "Ошибка при расчленении конструкции"},
        {"wrong number", 7, bodies_plan(), wrong,
         "при неизвестной " + v7.unknown_names[2] + " в уравнении  4."},
        {"dependent", 14, dependent, {}, "сия являются зависимыми. Одно из этих урав-"},
        {"more than three", 21,
         with_equations({1, 2, 3}, {{{1, 1}, {1, 2}, {1, 3, 1, 1}, {1, 3, 1, 2}, {2, 1}, {2, 2},
                                     {2, 3, 1, 1}, {3, 1}, {3, 2}}}),
         {}, "для тела  " + v21.body_names[0] + "  составлено более трех"},
        {"more than six", 25,
         with_equations({1, 2, 3, 5}, {{{1, 1}, {1, 2}, {1, 3, 1, 1}, {2, 1}, {2, 2}, {2, 3, 1, 1},
                                        {5, 1}, {3, 1}, {3, 2}}}),
         {}, "составлено более шести уравнений равновесия."},
        {"count", 29, bodies_plan(), eight, "Ошибка при составлении уравнений"},
        {"comparison", 11, bodies_plan(), refuse,
         "Сверьте уравнения, записанные на экране, с уравнениями,", false},
    };
}

TEST(WholeRun, FaultyStudentsEndWithTheirError) {
    const std::vector<Case> table = cases();
    std::vector<Job> jobs;
    for (const Case& c : table) {
        Job j{c.name, c.variant, c.plan};
        j.opt.printing = true;
        j.faults = c.faults;
        j.record = true;
        j.expect = c.expect;
        jobs.push_back(j);
    }
    TempDir dir;
    execute_all(jobs, dir.path());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Job& j = jobs[i];
        SCOPED_TRACE(j.name);
        EXPECT_EQ(j.status, 0) << j.errors;
        EXPECT_EQ(j.inputs, static_cast<int>(j.script.size())) << "lines left unread";
        EXPECT_EQ(j.last_event, "end 0");
        EXPECT_TRUE(j.expect_shown) << "no frame shows \"" << j.expect << "\"";
        EXPECT_TRUE(j.correction_shown) << "no frame asks to correct the solution";
        if (table[i].printed) {
            EXPECT_NE(j.protocol.find(j.expect), std::string::npos) << j.protocol;
        }
        EXPECT_EQ(j.protocol.find("Величины искомых реакций:"), std::string::npos);
        EXPECT_EQ(j.conclusion, "");
    }
}

}  // namespace
}  // namespace q4::testing
