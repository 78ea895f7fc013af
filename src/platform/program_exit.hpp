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

struct ProgramExit {
    int status = 0;
    std::string message;  // printed on standard error when not empty
};

// The ordinary end of a run, from wherever it happens.
[[noreturn]] inline void end_run(int status = 0) { throw ProgramExit{status, {}}; }
// An end the student is told about on standard error once the terminal is his again.
[[noreturn]] inline void end_run(int status, std::string message) {
    throw ProgramExit{status, std::move(message)};
}

}  // namespace q4
