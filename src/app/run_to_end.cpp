#include "app/run_to_end.hpp"

#include <exception>

#include "mainflow/main_flow.hpp"
#include "platform/program_exit.hpp"
#include "printer/print_output.hpp"
#include "printer/protocol_lines.hpp"

namespace q4 {
namespace {

void add_line(std::string& message, const std::string& line) {
    if (line.empty()) return;
    if (!message.empty()) message += '\n';
    message += line;
}

// Part of the protocol or the recording lost turns any end into 74, except a fault of the
// program itself, which keeps its own status.
void note_loss(RunEnd& end, const std::string& loss) {
    if (loss.empty()) return;
    if (end.status != kStatusInternal) end.status = kStatusLost;
    add_line(end.message, loss);
}

}  // namespace

RunEnd run_to_end(Run& run, Recorder* recorder, EndingChoices choices) {
    RunEnd end;
    ProgramExit how;  // a fault of the program is a stop
    try {
        run_main_flow(run);
    } catch (const ProgramExit& e) {
        end.status = e.status;
        end.outcome = e.outcome;
        end.step = e.step;
        add_line(end.message, e.message);
        how = e;
    } catch (const std::exception& e) {
        // A fault of the program itself: the screen, the protocol and the recording are
        // still closed properly before it is reported.
        end.status = kStatusInternal;
        add_line(end.message, std::string("q4: internal error: ") + e.what());
    }
    if (!(choices.keep_screen_of_ended_script && end.status == kStatusScriptEnded))
        reset_screen(run.console);
    // However the run ended, its protocol says how; no dialogue can be asked any more.
    run.printer.dialogue_over(how.outcome == RunOutcome::Left ||
                              how.outcome == RunOutcome::Stopped);
    if (run.protocol_head_printed) note_loss(end, print_line_directly(run, end_line(how, run.model)));
    note_loss(end, run.printer.finish());
    if (recorder) {
        note_loss(end, recorder->end(end.status));
        add_line(end.message, recorder->warning());  // loses nothing: the status stays
    }
    return end;
}

}  // namespace q4
