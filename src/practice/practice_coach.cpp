#include "practice/practice_coach.hpp"

#include <memory>

#include "practice/body_choice_fault.hpp"
#include "practice/dependence_dialog.hpp"
#include "practice/number_hint.hpp"
#include "practice/number_remarks.hpp"
#include "practice/reaction_redo.hpp"

namespace q4 {

void PracticeCoach::equation_started() { start_paper_row(record_); }

void PracticeCoach::number_typed(int c, double typed) { note_typed_number(record_, c, typed); }

std::vector<std::string> PracticeCoach::wrong_number(const WorkingModel& m, int e, int c,
                                                     double typed) {
    return number_hint(m, record_, e, c, typed);
}

std::optional<std::string> PracticeCoach::last_slip_kind() const {
    return record_.slips.empty() ? std::string() : record_.slips.back().kind;
}

void PracticeCoach::diagram_error(const WorkingModel& m, DiagramErrorKind kind,
                                  const FaultyPoint& first,
                                  const std::optional<FaultyPoint>& second) {
    note_reaction_slip(record_, m, kind, first, second);
}

bool PracticeCoach::mended_diagrams(Run& run) { return mend_reactions(run, record_); }

bool PracticeCoach::mended_dependent_system(Run& run) {
    mend_dependent_system(run, record_);
    return true;
}

bool PracticeCoach::body_choice_refused(Run& run, bool other_marked) {
    return refuse_body_choice(run, record_, other_marked);
}

std::optional<double> PracticeCoach::number_read_otherwise(Run& run, std::string_view line) {
    const std::optional<double> value = decimal_comma_number(line);
    if (value && !comma_told_) {
        comma_told_ = true;
        show_remark(run, comma_remark(line));
    }
    return value;
}

void PracticeCoach::angle_out_of_range(Run& run, double typed, double lowest, double highest) {
    show_remark(run, angle_remark(typed, lowest, highest));
}

PracticeCoach& coach_practice(Run& run) {
    auto coach = std::make_unique<PracticeCoach>();
    PracticeCoach& practice = *coach;
    run.set_coach(std::move(coach));
    return practice;
}

PracticeCoach* practice_coach(Run& run) {
    return dynamic_cast<PracticeCoach*>(&run.coach().mode_coach());
}

const PracticeCoach* practice_coach(const Run& run) {
    return dynamic_cast<const PracticeCoach*>(&run.coach().mode_coach());
}

}  // namespace q4
