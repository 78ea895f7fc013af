#include "practice/practice_coach.hpp"

#include <memory>

#include "practice/dependence_dialog.hpp"
#include "practice/number_hint.hpp"
#include "practice/reaction_redo.hpp"

namespace q4 {

void PracticeCoach::equation_started() { start_paper_row(record_); }

void PracticeCoach::number_typed(int c, double typed) { note_typed_number(record_, c, typed); }

std::vector<std::string> PracticeCoach::wrong_number(const WorkingModel& m, int e, int c,
                                                     double typed) {
    return number_hint(m, record_, e, c, typed);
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

PracticeCoach& coach_practice(Run& run) {
    auto coach = std::make_unique<PracticeCoach>();
    PracticeCoach& practice = *coach;
    run.set_coach(std::move(coach));
    return practice;
}

PracticeCoach* practice_coach(Run& run) { return dynamic_cast<PracticeCoach*>(&run.coach()); }

const PracticeCoach* practice_coach(const Run& run) {
    return dynamic_cast<const PracticeCoach*>(&run.coach());
}

}  // namespace q4
