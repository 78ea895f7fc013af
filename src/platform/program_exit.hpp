#pragma once
// Every ordinary end of a run unwinds to main() with this exception, so that main alone
// resets the screen, restores the terminal and flushes the protocol.

#include <string>

namespace q4 {

struct ProgramExit {
    int status = 0;
    std::string message;  // printed on standard error when not empty
};

// The ordinary end of a run, from wherever it happens.
[[noreturn]] inline void end_run(int status = 0) { throw ProgramExit{status, {}}; }

}  // namespace q4
