#pragma once
// The printing question at the start of the run, the readiness check that comes before
// every printed block, and the fault of a block that could not be written.

#include <string>

#include "data/run.hpp"

namespace q4 {

// The port's answer now; asked anew at every question of the readiness check.
PrinterState printer_status(Run& run);

// Sets PrintResults from the student's answer; when it is true, asks him to switch the
// printer on. A protocol kept in the page (ProtocolPlace::Page) is kept whatever the
// answer: PrintResults is then true after "n" too, with no further panel. The readiness check follows at the first printed block (the variant's
// header, printed at once), so that leaving there names that block as missing.
void ask_printing(Run& run);

// Returns when the printer is ready. Ends the run (ProgramExit, status 0) when the student
// leaves with n while the printer is not ready, or after a printer error: an answer of the
// port that changes between the questions of one round. Before every panel `not_ready` is
// set to why the printer is not ready, in the words of a message on standard error ("the
// printer is not connected", "the printer is not on line", "printer error"), so that a
// caller the run ends through, however it ends there, can say why its block is missing.
void wait_for_printer(Run& run, std::string& not_ready);

// The reason of a failed write (an errno) in the student's words, without a full stop.
std::string printer_fault_reason(int error);

// A block that could not be written: the fault panel with the reason, and the exit offer
// of the readiness check on row 15. True when the student answers that the printer is
// ready (any line but n); false, the screen cleared, when he leaves with n.
[[nodiscard]] bool printer_fault(Run& run, int error);

}  // namespace q4
