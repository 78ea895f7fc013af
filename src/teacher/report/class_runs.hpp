#pragma once
// What the class report knows of one handed-in protocol file: its runs, each with the
// facts the report counts (variant, mode, date, student and group, how it ended, whether
// it was verified, the errors the checks reported and the slips practice named). Filled
// from the protocol reader (report_input.hpp); the report's counting starts from here.

#include <string>
#include <vector>

namespace q4 {

// The checking steps, in the order of a run.
enum class ReportStep { Bodies, Diagrams, Equations, Results };
inline constexpr int kReportStepCount = 4;

// What an error reported by a check was about.
enum class ReportErrorKind {
    BodyChoice,       // the body systems chosen (a system that does not exist, too few)
    ReactionKind,     // a reaction picture that does not fit the support or joint
    AbsentReaction,   // a reaction where the case has none
    NestedSystems,    // a point drawn otherwise in a body than in a system holding it
    Dismembering,     // action and reaction not opposite at a joint
    EquationCount,    // not nine equations
    EquationLimits,   // more equations for a system than it has
    Coefficient,      // a coefficient of an unknown in an equation
    FreeTerm,         // the free term of an equation
    DependentSystem,  // the nine equations are not independent
};
inline constexpr int kReportErrorKindCount = 10;

ReportStep step_of(ReportErrorKind kind);

struct RunError {
    ReportErrorKind kind = ReportErrorKind::BodyChoice;
    std::string unknown;  // Coefficient: the unknown's name ("XA", "RE")
    int equation = 0;     // Coefficient, FreeTerm: the equation, 1..9
};

// A slip practice named at a wrong number: its kind as the practice summary groups them
// ("знак") and the sentence that names it ("неверен знак момента F3 относительно точки B.").
struct RunSlip {
    std::string kind;
    std::string named;
};

struct ClassRun {
    int variant = 0;          // 1..30; 0 when the run never got a valid variant
    bool practice = false;
    std::string date;         // as the run's head gives it ("2026-12-25"); empty if none
    std::string student;      // the name line, empty if none
    std::string group;        // the group line at the end, empty if none
    bool complete = false;    // the run reached its conclusion
    bool verified = false;    // a complete run that re-checks from the variant book
    std::vector<RunError> errors;
    std::vector<RunSlip> slips;
};

struct StudentProtocol {
    std::string path;  // as it was named or found in a folder
    std::vector<ClassRun> runs;
};

// A file the report could not read whole, and why ("is not a protocol of q4"...). A file
// read in part (cut off after some whole runs) still counts with the runs it holds.
struct UnreadFile {
    std::string path;
    std::string reason;
    bool read_in_part = false;
};

}  // namespace q4
