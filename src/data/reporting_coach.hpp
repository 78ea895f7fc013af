#pragma once
// A coach that watches another: every hook is passed on unchanged to the coach of the
// run's mode, and what the checks found is told to a listener on the way (for a learning
// platform's gradebook and reports): the numbers checked, and each error a check found,
// in words that such reports can show. The run itself goes as without it.
//
// The score's rule: a number typed into an equation counts once, when it is first
// checked; it is right when it is right then. A number the practice mode asks again
// after a slip is not counted again, and neither is the same slip repeated. An equation
// typed again after "r" counts its numbers again, each as a new try.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/coach.hpp"
#include "platform/program_exit.hpp"

namespace q4 {

// An error a check found.
struct CheckFinding {
    enum class What { Number, Diagram, Step };
    What what = What::Step;
    // Printable ASCII, no blanks (the place in short): "E-3-5" for column 5 of equation
    // 3 in case E, "E-dismembering-2-1-2-2" for the kind of error at point 1 and point 2
    // of system 2, "bodies" for a step.
    std::string id;
    // What kind of error: "number", "picture-kind", "absent-reaction", "nested-systems",
    // "dismembering", or the step ("bodies", "diagrams", "equation-count",
    // "equation-limits", "dependent-equations", "coefficients", "comparison").
    std::string kind;
    // Where, in the student's words (Russian): "случай E, уравнение 3, столбец 5".
    std::string place;
    // What the student gave there: the number for a Number (also in `number`), the
    // pictures chosen at the points for a Diagram; empty for a Step.
    std::string response;
    double number = 0;
};

class CheckListener {
public:
    virtual ~CheckListener() = default;
    // After every number checked: how many were checked so far, and how many of those
    // were right at their first try (0 <= right <= checked).
    virtual void numbers_checked(int right, int checked) = 0;
    virtual void error_found(const CheckFinding& finding) = 0;
    // The run has ended so.
    virtual void run_ended(RunOutcome outcome, CheckStep step) = 0;
};

class ReportingCoach final : public Coach {
public:
    // Throws std::invalid_argument for a null coach.
    ReportingCoach(std::unique_ptr<Coach> mode, CheckListener& listener);

    void equation_started() override;
    void number_typed(int c, double typed) override;
    std::vector<std::string> wrong_number(const WorkingModel& m, int e, int c,
                                          double typed) override;
    bool asks_wrong_number_again() const override;
    void diagram_error(const WorkingModel& m, DiagramErrorKind kind, const FaultyPoint& first,
                       const std::optional<FaultyPoint>& second) override;
    bool mended_diagrams(Run& run) override;
    bool mended_dependent_system(Run& run) override;
    // A body choice the mode's coach refused is told as a finding of the bodies' step.
    bool body_choice_refused(Run& run, bool other_marked) override;
    std::optional<double> number_read_otherwise(Run& run, std::string_view line) override;
    void angle_out_of_range(Run& run, double typed, double lowest, double highest) override;
    std::optional<std::string> last_slip_kind() const override { return mode_->last_slip_kind(); }
    Coach& mode_coach() override { return mode_->mode_coach(); }
    const Coach& mode_coach() const override { return mode_->mode_coach(); }

    // The end of the run, for the listener. A failed check whose errors were not told as
    // they were found (the choice of bodies, the number of equations, their limits per
    // system, dependent equations, the student's own comparison) is told first, as a
    // finding of its step; one that followed wrong numbers or faulty diagrams was told
    // already.
    void run_ended(RunOutcome outcome, CheckStep step);

private:
    std::unique_ptr<Coach> mode_;
    CheckListener& listener_;
    int checked_ = 0;
    int right_ = 0;
    int asked_again_ = 0;    // the column asked again after a slip (0: none)
    bool again_ = false;     // the number now checked is such a second try
    bool kept_wrong_number_ = false;  // a wrong number was told and kept (the exam)
    bool told_diagram_ = false;       // a faulty diagram was told
};

// Wraps the coach `run` has now (the one its mode chose) in a ReportingCoach, which it
// returns; the run owns it.
ReportingCoach& report_checks(Run& run, CheckListener& listener);

}  // namespace q4
