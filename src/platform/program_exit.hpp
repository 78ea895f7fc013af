#pragma once
// Every ordinary end of a run unwinds with this exception to the one ending of a run that
// every entry point uses, which alone resets the screen, finishes the protocol and the
// recording, and hands the status back for the front end to be closed.

#include <string>
#include <utility>

namespace q4 {

// The exit statuses of q4 that are not the ordinary 0; the README lists them all.
inline constexpr int kStatusBadArgument = 2;  // the command line, a --script or --record
inline constexpr int kStatusScriptEnded = 3;
inline constexpr int kStatusInternal = 70;  // a fault of the program itself
inline constexpr int kStatusLost = 74;      // part of the protocol or the recording is lost
inline constexpr int kStatusNoFrontend = 101;  // the front end cannot start or cannot go on

// How a run ended. A verdict (the conclusion reached, or a check that found errors and
// sent the student back to his paper) ends the run for good; any other end leaves a run
// that can go on where it stopped.
enum class RunOutcome {
    Stopped,      // the input ended, the window was closed, a signal, a fault, a loss
    Left,         // the student answered "n" to leave
    Concluded,    // the conclusion was reached
    CheckFailed,  // a check found errors: the student corrects his work and starts again
};

// The step whose check found errors, for a CheckFailed end.
enum class CheckStep {
    None,
    Bodies,              // the choice of the body systems
    Diagrams,            // the free-body diagrams or action and reaction, in case E or F
    EquationCount,       // the number of equations
    EquationLimits,      // the equations per system
    DependentEquations,  // the nine equations are not independent
    Coefficients,        // a number of the equations was typed wrong
    Comparison,          // the student found the equations shown unlike his own
};

struct ProgramExit {
    int status = 0;
    std::string message;  // printed on standard error when not empty
    RunOutcome outcome = RunOutcome::Stopped;
    CheckStep step = CheckStep::None;  // for CheckFailed
};

// The ordinary end of a run, from wherever it happens, that is no verdict.
[[noreturn]] inline void end_run(int status = 0) { throw ProgramExit{status, {}}; }
// An end the student is told about on standard error once the terminal is his again.
[[noreturn]] inline void end_run(int status, std::string message) {
    throw ProgramExit{status, std::move(message)};
}
// The student leaves with "n".
[[noreturn]] inline void leave_run() { throw ProgramExit{0, {}, RunOutcome::Left}; }
// The verdicts.
[[noreturn]] inline void end_with_conclusion() { throw ProgramExit{0, {}, RunOutcome::Concluded}; }
[[noreturn]] inline void end_with_failed_check(CheckStep step) {
    throw ProgramExit{0, {}, RunOutcome::CheckFailed, step};
}

}  // namespace q4
