#pragma once
// The coach of a run: what a mode of the run adds to the checking steps, asked through a
// few hooks at the moments the steps know of. The exam's coach (ExamCoach) adds nothing;
// the practice coach, one floor above the steps, names the slips and has them mended.
// The steps call the hooks and never ask which coach they have.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/working_model.hpp"

namespace q4 {

struct Run;

// A point of the student's diagrams: position q in ChosenSystem, system s, point index p.
struct FaultyPoint {
    int q = 0;
    int s = 0;
    int p = 0;
};

// What an error of the diagrams is about; set where the error is built.
enum class DiagramErrorKind {
    PictureKind,     // the picture does not fit the kind of support or joint
    AbsentReaction,  // a reaction where the current case has none
    NestedSystems,   // a point drawn otherwise in a body than in a system holding it
    Dismembering,    // action and reaction not opposite at a joint
};

class Coach {
public:
    virtual ~Coach() = default;

    // The numbers of an equation start, or start again after "r": none typed yet.
    virtual void equation_started() = 0;
    // A valid number typed for column c (1..9, 10 the free term), right or wrong.
    virtual void number_typed(int c, double typed) = 0;
    // Column c of equation e (1..9) was typed wrong: the sentences of a hint to show
    // under the error panel and to print after its lines; empty for no hint.
    virtual std::vector<std::string> wrong_number(const WorkingModel& m, int e, int c,
                                                  double typed) = 0;
    // The kind of the slip that wrong_number named last ("" when it named none), for the
    // protocol; nullopt for a coach that names no slips.
    virtual std::optional<std::string> last_slip_kind() const { return std::nullopt; }
    // Whether a wrong number is asked again until it is right (else it is kept).
    virtual bool asks_wrong_number_again() const = 0;

    // An error of the diagrams of `kind` at its one or two points, as it is reported.
    virtual void diagram_error(const WorkingModel& m, DiagramErrorKind kind,
                               const FaultyPoint& first,
                               const std::optional<FaultyPoint>& second) = 0;
    // After a check of the diagrams failed: true when the student mended them and every
    // check passes now; false leaves the failure as it was. May end the run.
    [[nodiscard]] virtual bool mended_diagrams(Run& run) = 0;
    // The student's nine equations are dependent: true when he mended the system (the
    // results start again), false leaves the exam's report to the caller. May end the run.
    [[nodiscard]] virtual bool mended_dependent_system(Run& run) = 0;

    // The body choice as marked: `other_marked` when the student marked the offer of
    // another system of bodies, else when he confirmed ChosenCount/ChosenSystem. True when
    // the coach found that the choice cannot give nine independent equations, said why,
    // and the choice is to be made again; false leaves it to the step as in the exam.
    [[nodiscard]] virtual bool body_choice_refused(Run& run, bool other_marked) = 0;

    // A typed line that is no number by the syntax: the number the coach reads in it
    // instead (having said so on the screen, which it leaves as it was), or none.
    virtual std::optional<double> number_read_otherwise(Run& run, std::string_view line) = 0;
    // A typed angle outside lowest..highest degrees, before it is asked again: the coach
    // may say so (leaving the screen as it was).
    virtual void angle_out_of_range(Run& run, double typed, double lowest, double highest) = 0;

    // The coach whose mode the run is in: itself, or the coach that one which only
    // watches the hooks (reporting what the checks found) passes them on to.
    virtual Coach& mode_coach() { return *this; }
    virtual const Coach& mode_coach() const { return *this; }
};

// The exam: nothing is added, every hook does nothing and answers no.
class ExamCoach final : public Coach {
public:
    void equation_started() override {}
    void number_typed(int, double) override {}
    std::vector<std::string> wrong_number(const WorkingModel&, int, int, double) override {
        return {};
    }
    bool asks_wrong_number_again() const override { return false; }
    void diagram_error(const WorkingModel&, DiagramErrorKind, const FaultyPoint&,
                       const std::optional<FaultyPoint>&) override {}
    bool mended_diagrams(Run&) override { return false; }
    bool mended_dependent_system(Run&) override { return false; }
    bool body_choice_refused(Run&, bool) override { return false; }
    std::optional<double> number_read_otherwise(Run&, std::string_view) override {
        return std::nullopt;
    }
    void angle_out_of_range(Run&, double, double, double) override {}
};

}  // namespace q4
