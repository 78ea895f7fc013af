// The coach that tells a listener what the checks found: the score's counts under its
// rule, one finding per error with its place, the end of the run, and everything passed
// on to the coach of the run's mode as if it were not there.

#include "data/reporting_coach.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/run_to_end.hpp"
#include "practice/practice_coach.hpp"
#include "support/run_script.hpp"
#include "support/scripted_run.hpp"

namespace q4 {
namespace {

struct Listener : CheckListener {
    int right = 0, checked = 0;
    std::vector<CheckFinding> found;
    std::vector<RunOutcome> ends;
    CheckStep step = CheckStep::None;
    void numbers_checked(int r, int c) override {
        right = r;
        checked = c;
    }
    void error_found(const CheckFinding& f) override { found.push_back(f); }
    void run_ended(RunOutcome outcome, CheckStep s) override {
        ends.push_back(outcome);
        step = s;
    }
    std::string ids() const {
        std::string s;
        for (const CheckFinding& f : found) s += (s.empty() ? "" : " ") + f.id;
        return s;
    }
};

// A mode coach that asks wrong numbers again or not, writes down every hook it is given
// and answers a hint of its own.
struct ModeCoach : Coach {
    explicit ModeCoach(bool again) : again_(again) {}
    std::vector<std::string> calls;
    void equation_started() override { calls.push_back("start"); }
    void number_typed(int c, double typed) override {
        calls.push_back("typed " + std::to_string(c) + " " + std::to_string(typed));
    }
    std::vector<std::string> wrong_number(const WorkingModel&, int e, int c, double) override {
        calls.push_back("wrong " + std::to_string(e) + " " + std::to_string(c));
        return {"hint"};
    }
    bool asks_wrong_number_again() const override { return again_; }
    void diagram_error(const WorkingModel&, DiagramErrorKind, const FaultyPoint&,
                       const std::optional<FaultyPoint>&) override {}
    bool mended_diagrams(Run&) override { return false; }
    bool mended_dependent_system(Run&) override { return false; }
    bool body_choice_refused(Run&, bool) override { return refuse_bodies; }
    std::optional<double> number_read_otherwise(Run&, std::string_view) override {
        return std::nullopt;
    }
    void angle_out_of_range(Run&, double, double, double) override {}
    bool again_;
    bool refuse_bodies = false;
};

// Hooks as the equation step calls them: "5" a right number in column 5, "5x" a wrong
// one, "r" the equation started again.
void play(Coach& coach, const WorkingModel& m, int e, const std::string& steps) {
    coach.equation_started();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == 'r') {
            coach.equation_started();
            continue;
        }
        const int c = steps[i] == '0' ? 10 : steps[i] - '0';
        coach.number_typed(c, 1.5);
        if (i + 1 < steps.size() && steps[i + 1] == 'x') {
            EXPECT_EQ(coach.wrong_number(m, e, c, 1.5), std::vector<std::string>{"hint"});
            ++i;
        }
    }
}

TEST(ReportingCoach, CountsEachNumberAtItsFirstTryAndTellsEachSlipOnce) {
    struct Case {
        bool asked_again;  // the practice mode's way
        const char* steps;
        int right, checked;
        const char* ids;
    };
    WorkingModel m;
    m.CaseLetter = OneSidedCase::F;
    for (const Case& c : {
             Case{false, "123", 3, 3, ""},
             Case{false, "12x30x", 2, 4, "F-4-2 F-4-10"},
             // Asked again: the second try of column 2 counts nothing, right or wrong.
             Case{true, "12x2x23", 2, 3, "F-4-2"},
             // A slip asked again but an equation started afresh: a new try.
             Case{true, "12xr12", 3, 4, "F-4-2"},
             // The next column after a mended slip is a first try again.
             Case{true, "2x22x", 0, 2, "F-4-2 F-4-2"},
         }) {
        SCOPED_TRACE(std::string(c.steps) + (c.asked_again ? " asked again" : " kept"));
        Listener listener;
        auto mode = std::make_unique<ModeCoach>(c.asked_again);
        ModeCoach& inner = *mode;
        ReportingCoach coach(std::move(mode), listener);
        play(coach, m, 4, c.steps);
        EXPECT_EQ(listener.right, c.right);
        EXPECT_EQ(listener.checked, c.checked);
        EXPECT_EQ(listener.ids(), c.ids);
        // Every hook reached the mode's coach, in order.
        ModeCoach bare(c.asked_again);
        play(bare, m, 4, c.steps);
        EXPECT_EQ(inner.calls, bare.calls);
    }
}

TEST(ReportingCoach, ABodyChoiceRefusedIsAFindingOfItsStep) {
    for (const bool refused : {false, true}) {
        Listener listener;
        auto mode = std::make_unique<ModeCoach>(true);
        mode->refuse_bodies = refused;
        ReportingCoach coach(std::move(mode), listener);
        testing::ScriptedRun r({});
        EXPECT_EQ(coach.body_choice_refused(r.run, false), refused);
        EXPECT_EQ(listener.ids(), refused ? "bodies" : "");
    }
}

TEST(ReportingCoach, AFindingSaysWhereAndWhat) {
    WorkingModel m;
    m.SystemName.at(2) = "BD";
    m.PointLetter.at(2, 1) = 'B';
    m.PointLetter.at(2, 2) = 'D';
    m.PointPicture.at(2, 1) = 12;
    m.PointPicture.at(2, 2) = 5;
    Listener listener;
    ReportingCoach coach(std::make_unique<ExamCoach>(), listener);
    coach.number_typed(10, -2.25);
    (void)coach.wrong_number(m, 3, 10, -2.25);
    coach.diagram_error(m, DiagramErrorKind::Dismembering, {1, 2, 1}, FaultyPoint{1, 2, 2});
    ASSERT_EQ(listener.found.size(), 2u);
    const CheckFinding& n = listener.found[0];
    EXPECT_EQ(n.what, CheckFinding::What::Number);
    EXPECT_EQ(n.kind, "number");
    EXPECT_EQ(n.place, "случай E, уравнение 3, свободный член");
    EXPECT_EQ(n.number, -2.25);
    const CheckFinding& d = listener.found[1];
    EXPECT_EQ(d.what, CheckFinding::What::Diagram);
    EXPECT_EQ(d.id, "E-dismembering-2-1-2-2");
    EXPECT_EQ(d.place, "случай E, тело BD, точка B; тело BD, точка D");
    EXPECT_EQ(d.response, "рисунок 12; рисунок 5");
}

// Whole runs in process with the coach wrapped as the web page wraps it.
TEST(ReportingCoach, WholeRunsTellTheirNumbersFindingsAndEnd) {
    struct Case {
        const char* what;
        testing::Faults faults;
        RunOutcome outcome;
        CheckStep step;
        const char* ids;
        int right, checked;
    };
    testing::Faults wrong;
    wrong.wrong_equation = 3;
    wrong.wrong_column = 5;
    wrong.wrong_by = 0.5;
    testing::Faults eight;
    eight.count = "8";
    // Nine equations of ten numbers in each case, typed in full both times.
    for (const Case& c : {
             Case{"correct", {}, RunOutcome::Concluded, CheckStep::None, "", 180, 180},
             // The wrong number is told where it is typed, not again at the end.
             Case{"a wrong number", wrong, RunOutcome::CheckFailed,
                  CheckStep::Coefficients, "E-3-5", 89, 90},
             Case{"eight equations", eight, RunOutcome::CheckFailed, CheckStep::EquationCount,
                  "equation-count", 0, 0},
         }) {
        SCOPED_TRACE(c.what);
        testing::ScriptedRun r(
            testing::run_script(testing::student_variant(7), testing::bodies_plan(), {}, c.faults));
        Listener listener;
        ReportingCoach& coach = report_checks(r.run, listener);
        const RunEnd end = run_to_end(r.run, nullptr);
        coach.run_ended(end.outcome, end.step);
        EXPECT_EQ(end.status, 0) << end.message;
        EXPECT_EQ(listener.ends, std::vector<RunOutcome>{c.outcome});
        EXPECT_EQ(listener.step, c.step);
        EXPECT_EQ(listener.ids(), c.ids);
        EXPECT_EQ(listener.right, c.right);
        EXPECT_EQ(listener.checked, c.checked);
    }
}

TEST(ReportingCoach, APracticeRunStaysOneThroughTheWrapping) {
    testing::ScriptedRun r({});
    PracticeCoach& practice = r.practise();
    Listener listener;
    report_checks(r.run, listener);
    EXPECT_TRUE(is_practice(r.run));
    EXPECT_EQ(practice_coach(r.run), &practice);
    EXPECT_TRUE(r.run.coach().asks_wrong_number_again());
    // The slip the practice named reaches the protocol through the wrapping too.
    EXPECT_EQ(r.run.coach().last_slip_kind(), practice.last_slip_kind());
}

}  // namespace
}  // namespace q4
