#pragma once
// The temporary files of the process that an ending signal must not leave behind: while
// one is watched, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM
// and SIGPROF remove every watched file, and then reach whatever handled them before (by
// default they end the process). A signal the process ignores stays ignored. SIGXFSZ, at
// its default, is ignored while a file is watched, so that a write past the limit on the
// size of files fails (EFBIG) instead of ending the process. Used by WholeFile
// (whole_file.hpp).

#include <signal.h>

#include <string_view>

namespace q4 {

// Holds those ending signals back from the calling thread while it lives: a
// temporary file created and watched under it is never left by a signal that came
// between the two (the signal then arrives when the hold ends, and finds it watched).
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before_;
};

// Watches the file `name` (at most NAME_MAX bytes, no '/') in the open folder
// `folder_fd`, which stays open until forget_temporary. Returns the watch, or -1 when the
// fixed table of watches is full (the file is then not removed on a signal).
int watch_temporary(int folder_fd, std::string_view name);

// Ends a watch of watch_temporary; -1 is ignored. Once nothing is watched the earlier
// handlers are back.
void forget_temporary(int watch);

}  // namespace q4
