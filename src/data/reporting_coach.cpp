/*
 * Wraps the coach of a run: the hooks are passed on to the wrapped coach, and what the checks
 * found goes to a CheckListener on the way. number_typed counts a number as right and wrong_number
 * takes that back, so the two must come in that order. Flags remember which details were told
 * during the run, so that run_ended does not report the same failure twice. report_checks puts the
 * wrapper in place.
 */
#include "data/reporting_coach.hpp"

#include <stdexcept>
#include <utility>

#include "data/codes.hpp"
#include "data/run.hpp"

namespace q4 {
namespace {

char case_letter(const WorkingModel& m) { return m.CaseLetter == OneSidedCase::E ? 'E' : 'F'; }

// The words also become part of the id in diagram_error, so changing one changes the ids.
const char* kind_word(DiagramErrorKind kind) {
    switch (kind) {
    case DiagramErrorKind::PictureKind: return "picture-kind";
    case DiagramErrorKind::AbsentReaction: return "absent-reaction";
    case DiagramErrorKind::NestedSystems: return "nested-systems";
    case DiagramErrorKind::Dismembering: return "dismembering";
    }
    return "diagram";
}

std::string point_place(const WorkingModel& m, const FaultyPoint& f) {
    return "тело " + m.SystemName.at(f.s) + ", точка " + std::string(1, m.PointLetter.at(f.s, f.p));
}

// System 2, point 3 gives "2-3"; the position q is not part of it.
std::string point_id(const FaultyPoint& f) { return std::to_string(f.s) + "-" + std::to_string(f.p); }

std::string picture_of(const WorkingModel& m, const FaultyPoint& f) {
    return "рисунок " + std::to_string(m.PointPicture.at(f.s, f.p));
}

struct StepWords {
    const char* kind;
    const char* place;
};

StepWords step_words(CheckStep step) {
    switch (step) {
    case CheckStep::Bodies: return StepWords{"bodies", "выбор систем тел"};
    case CheckStep::Diagrams: return StepWords{"diagrams", "схемы реакций"};
    case CheckStep::EquationCount: return StepWords{"equation-count", "число уравнений"};
    case CheckStep::EquationLimits:
        return StepWords{"equation-limits", "число уравнений для систем тел"};
    case CheckStep::DependentEquations:
        return StepWords{"dependent-equations", "независимость уравнений"};
    case CheckStep::Coefficients: return StepWords{"coefficients", "коэффициенты уравнений"};
    case CheckStep::Comparison: return StepWords{"comparison", "сверка уравнений"};
    case CheckStep::None: break;
    }
    return StepWords{"step", "проверка"};
}

CheckFinding step_finding(CheckStep step) {
    const StepWords words = step_words(step);
    CheckFinding f;
    f.kind = words.kind;
    f.id = words.kind;
    f.place = words.place;
    return f;
}

}  // namespace

ReportingCoach::ReportingCoach(std::unique_ptr<Coach> mode, CheckListener& listener)
    : mode_(std::move(mode)), listener_(listener) {
    // Tests the member, since the parameter is empty after the move.
    if (!mode_) throw std::invalid_argument("a reporting coach needs a coach to pass on to");
}

void ReportingCoach::equation_started() {
    // 0 is no column, so after a restart the first number typed counts as new even where a repeat
    // was awaited.
    asked_again_ = 0;
    mode_->equation_started();
}

void ReportingCoach::number_typed(int c, double typed) {
    // A repeat for the column just found wrong leaves both counts alone. If the first number of a
    // run is wrong, the counts go to 1 of 1, then to 0 of 1 in wrong_number, and stay there when
    // the repeat is right.
    again_ = asked_again_ == c;
    asked_again_ = 0;
    // Counted as right until wrong_number, which comes before anything else, says not.
    if (!again_) {
        ++checked_;
        ++right_;
        listener_.numbers_checked(right_, checked_);
    }
    mode_->number_typed(c, typed);
}

std::vector<std::string> ReportingCoach::wrong_number(const WorkingModel& m, int e, int c,
                                                      double typed) {
    std::vector<std::string> hint = mode_->wrong_number(m, e, c, typed);
    // A repeat that is wrong again was already counted and reported at the first attempt.
    if (!again_) {
        --right_;
        listener_.numbers_checked(right_, checked_);
        const char letter = case_letter(m);
        CheckFinding f;
        f.what = CheckFinding::What::Number;
        // Case E, equation 3, column 10 gives "E-3-10".
        f.id = std::string(1, letter) + "-" + std::to_string(e) + "-" + std::to_string(c);
        f.kind = "number";
        f.place = std::string("случай ") + letter + ", уравнение " + std::to_string(e) +
                  (c == kFreeTermColumn ? std::string(", свободный член") : ", столбец " + std::to_string(c));
        f.number = typed;
        listener_.error_found(f);
    }
    // A kept wrong number has been reported above; the flag tells run_ended not to report the
    // Coefficients step again.
    if (mode_->asks_wrong_number_again())
        asked_again_ = c;
    else
        kept_wrong_number_ = true;
    return hint;
}

bool ReportingCoach::asks_wrong_number_again() const { return mode_->asks_wrong_number_again(); }

void ReportingCoach::diagram_error(const WorkingModel& m, DiagramErrorKind kind,
                                   const FaultyPoint& first,
                                   const std::optional<FaultyPoint>& second) {
    told_diagram_ = true;
    CheckFinding f;
    f.what = CheckFinding::What::Diagram;
    f.kind = kind_word(kind);
    f.id = std::string(1, case_letter(m)) + "-" + f.kind + "-" + point_id(first);
    f.place = std::string("случай ") + case_letter(m) + ", " + point_place(m, first);
    f.response = picture_of(m, first);
    // Both points go into one finding: dismembering at 2-3 and 1-1 in case E has the id
    // "E-dismembering-2-3-1-1".
    if (second) {
        f.id += "-" + point_id(*second);
        f.place += "; " + point_place(m, *second);
        f.response += "; " + picture_of(m, *second);
    }
    listener_.error_found(f);
    mode_->diagram_error(m, kind, first, second);
}

bool ReportingCoach::mended_diagrams(Run& run) { return mode_->mended_diagrams(run); }

bool ReportingCoach::mended_dependent_system(Run& run) {
    return mode_->mended_dependent_system(run);
}

bool ReportingCoach::body_choice_refused(Run& run, bool other_marked) {
    const bool refused = mode_->body_choice_refused(run, other_marked);
    // After a refusal the choice is made again, so it is reported here and not left to run_ended.
    if (refused) listener_.error_found(step_finding(CheckStep::Bodies));
    return refused;
}

std::optional<double> ReportingCoach::number_read_otherwise(Run& run, std::string_view line) {
    return mode_->number_read_otherwise(run, line);
}

void ReportingCoach::angle_out_of_range(Run& run, double typed, double lowest, double highest) {
    mode_->angle_out_of_range(run, typed, lowest, highest);
}

void ReportingCoach::run_ended(RunOutcome outcome, CheckStep step) {
    // A failed Diagrams or Coefficients step gets no general finding when its details were already
    // told. Otherwise the finding goes out before the listener hears of the end.
    const bool told = (step == CheckStep::Diagrams && told_diagram_) ||
                      (step == CheckStep::Coefficients && kept_wrong_number_);
    if (outcome == RunOutcome::CheckFailed && !told && step != CheckStep::None)
        listener_.error_found(step_finding(step));
    listener_.run_ended(outcome, step);
}

ReportingCoach& report_checks(Run& run, CheckListener& listener) {
    auto coach = std::make_unique<ReportingCoach>(run.take_coach(), listener);
    // Taken before the move empties coach; the object itself stays where it is, so the reference
    // holds as long as the run keeps this coach.
    ReportingCoach& reporting = *coach;
    run.set_coach(std::move(coach));
    return reporting;
}

}  // namespace q4
