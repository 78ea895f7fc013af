#pragma once
// The practice coach: a run in which slips are named and mended on the spot. A wrong
// number gets a hint and is asked again until it is right, faulty diagrams are answered
// again, a dependent system has one equation replaced, a body choice that cannot give
// nine independent equations is explained and made again, a decimal comma is read as the
// point, an angle out of its range is told so; every slip is kept for the summary at the end. The steps reach it only through the Coach hooks.

#include <optional>
#include <string>
#include <vector>

#include "data/coach.hpp"
#include "data/run.hpp"
#include "practice/practice_record.hpp"

namespace q4 {

class PracticeCoach final : public Coach {
public:
    void equation_started() override;
    void number_typed(int c, double typed) override;
    std::vector<std::string> wrong_number(const WorkingModel& m, int e, int c,
                                          double typed) override;
    std::optional<std::string> last_slip_kind() const override;
    bool asks_wrong_number_again() const override { return true; }
    void diagram_error(const WorkingModel& m, DiagramErrorKind kind, const FaultyPoint& first,
                       const std::optional<FaultyPoint>& second) override;
    bool mended_diagrams(Run& run) override;
    bool mended_dependent_system(Run& run) override;
    bool body_choice_refused(Run& run, bool other_marked) override;
    std::optional<double> number_read_otherwise(Run& run, std::string_view line) override;
    void angle_out_of_range(Run& run, double typed, double lowest, double highest) override;

    // The slips named so far and the paper row of the equation being typed.
    PracticeRecord& record() { return record_; }
    const PracticeRecord& record() const { return record_; }

private:
    PracticeRecord record_;
    bool comma_told_ = false;  // the decimal comma is remarked on once a run
};

// Makes `run` a practice run: a new practice coach, with no slips yet, which it returns.
PracticeCoach& coach_practice(Run& run);

// The practice coach of `run`; null in an exam run.
PracticeCoach* practice_coach(Run& run);
const PracticeCoach* practice_coach(const Run& run);

// Whether `run` is a practice run: for the marks that say so (title, protocol head).
inline bool is_practice(const Run& run) { return practice_coach(run) != nullptr; }

}  // namespace q4
