#pragma once
// The end of a run, one for every front end (the desktop's main, the web page, the tests
// in process): the main flow run until it ends, a fault of the program taken as an end of
// its own, the screen reset, the protocol and the recording closed, and a loss in either
// turned into its status.

#include <string>

#include "data/run.hpp"
#include "platform/program_exit.hpp"
#include "platform/recorder.hpp"

namespace q4 {

struct RunEnd {
    int status = 0;
    // For standard error once the terminal is the student's again: the end's own message,
    // then what the protocol and the recording lost, one line each, joined by line ends
    // and with none after the last. Empty when there is nothing to say.
    std::string message;
    // How the run ended (a fault of the program is a stop), and the failed check's step.
    RunOutcome outcome = RunOutcome::Stopped;
    CheckStep step = CheckStep::None;
};

// Where the front ends differ at the end.
struct EndingChoices {
    // A script that ran out keeps its last screen in view (the web page, where whoever
    // looks at it sees where the script stopped) instead of the reset screen.
    bool keep_screen_of_ended_script = false;
};

// Runs run_main_flow(run) to its end, then closes the run in this order: the screen reset
// (unless the choices keep it), the protocol's end line (printer/protocol_lines.hpp)
// written straight to the printer when the run's head is in the protocol, run.printer.finish(), recorder->end(status) (recorder may
// be null: nothing recorded), whose warning, if any, ends the message. Status: the ProgramExit's; kStatusInternal, with
// "q4: internal error: WHAT", for any other std::exception out of the flow; kStatusLost
// when the printer or the recorder reports a loss, except after kStatusInternal, which
// is kept. The front end itself is left as it is: restoring the terminal and writing the
// message are the caller's.
RunEnd run_to_end(Run& run, Recorder* recorder, EndingChoices choices = {});

}  // namespace q4
