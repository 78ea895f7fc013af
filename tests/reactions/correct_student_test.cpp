// The correct student's diagrams pass every check of the reactions step: for every marked
// set of at least three systems of every variant, in both cases and on several ways of
// drawing (senses, mixed senses, inclined hinges), the kinds, absent, nested and
// dismembering checks report nothing and all answer that they passed. A diagram with
// one joint drawn alike on both sides is caught, so the harness does see errors.

#include <gtest/gtest.h>

#include "reactions/dismembering.hpp"
#include "reactions/reaction_checks.hpp"
#include "support/scripted_run.hpp"
#include "support/student_model.hpp"

namespace q4::testing {
namespace {

// Every set of three or more of the systems 1..7, ascending as they are offered.
std::vector<std::vector<int>> marked_sets() {
    std::vector<std::vector<int>> out;
    for (int mask = 1; mask < 128; ++mask) {
        std::vector<int> set;
        for (int s = 1; s <= 7; ++s)
            if (mask & (1 << (s - 1))) set.push_back(s);
        if (set.size() >= 3) out.push_back(set);
    }
    return out;
}

std::string set_text(const std::vector<int>& set) {
    std::string t;
    for (int s : set) t += std::to_string(s);
    return t;
}

// What the checks answered: the three of the entry together, and dismembering.
struct Checked {
    bool StepOk = true;
    bool DismemberOk = true;
};

// Runs the four checks on the model; the script is empty, so any error panel ends the
// run at its first line.
Checked run_checks(ScriptedRun& r) {
    WorkingModel& m = r.run.model;
    m.PrintResults = true;
    Checked ok;
    try {
        const bool kinds = check_reaction_kinds(r.run);
        const bool absent = check_absent_reactions(r.run);
        const bool nested = check_nested_systems(r.run);
        ok.StepOk = kinds && absent && nested;
        ok.DismemberOk = check_dismembering(r.run);
    } catch (const ProgramExit& e) {
        r.message = e.message.empty() ? "the checks ended the run" : e.message;
    }
    return ok;
}

TEST(CorrectStudentDiagrams, PassEveryCheckForEveryMarkedSet) {
    const std::vector<DiagramStrategy> strategies = {
        {}, {"AD", "DK", "BC", 35, 110}, {"ABCDLO", "A", "D", 200, 250}, {"C", "", "ABCDO", 10, 80}};
    const auto sets = marked_sets();
    ASSERT_EQ(sets.size(), 99u);
    for (int n = 1; n <= kVariantCount; ++n) {
        const StudentVariant v = student_variant(n);
        for (std::size_t k = 0; k < strategies.size(); ++k)
            for (const auto& set : sets)
                for (char c : {'E', 'F'}) {
                    ScriptedRun r({});
                    ASSERT_EQ(put_answers(r.run.model, v, set, c, strategies[k]), "");
                    r.run.model.CaseLetter = c == 'E' ? OneSidedCase::E : OneSidedCase::F;
                    const Checked m = run_checks(r);
                    const bool clean = m.StepOk && m.DismemberOk && r.frames() == 0 && r.message.empty();
                    ASSERT_TRUE(clean) << "variant " << n << ", strategy " << k << ", systems "
                                       << set_text(set) << ", case " << c << ": StepOk " << m.StepOk
                                       << ", DismemberOk " << m.DismemberOk << ", " << r.frames()
                                       << " error panels, protocol \"" << r.memory_printer.written << "\"";
                    ASSERT_EQ(r.memory_printer.written, "");
                }
    }
}

TEST(CorrectStudentDiagrams, AJointDrawnAlikeOnBothSidesIsCaught) {
    // Variant 1, bodies 1, 2, 3: the joint C of body 2 drawn like that of body 1. The
    // error display reads one ENTER under its panel and one under the scheme page.
    const StudentVariant v = student_variant(1);
    ScriptedRun r({"", ""});
    ASSERT_EQ(put_answers(r.run.model, v, {1, 2, 3}, 'E', {}), "");
    WorkingModel& m = r.run.model;
    ASSERT_EQ(m.PointLetter.at(2, 1), 'C');
    m.PointPicture.at(2, 1) = m.PointPicture.at(1, 3);
    const Checked ok = run_checks(r);
    EXPECT_EQ(r.message, "");
    EXPECT_TRUE(ok.StepOk);
    EXPECT_FALSE(ok.DismemberOk);
    EXPECT_NE(find_frame(r, 25, 9, "Ошибка при расчленении конструкции"), 0);
    EXPECT_NE(r.memory_printer.written.find("в точке  C"), std::string::npos);
}

}  // namespace
}  // namespace q4::testing
