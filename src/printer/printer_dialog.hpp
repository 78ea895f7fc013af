#pragma once
// The printing question at the start of the run and the readiness check that comes
// before every printed block.

#include "data/run.hpp"

namespace q4 {

inline constexpr int kPrinterNotConnected = -1;
inline constexpr int kPrinterNotOnLine = 0;
inline constexpr int kPrinterReady = 1;

// -1 not connected, 0 not on line, 1 ready; any other answer of the port is passed on
// and counts as a printer error.
int printer_status(Run& run);

// Sets PrintResults from the student's answer; when it is true, asks him to switch the
// printer on and waits until it is ready.
void ask_printing(Run& run);

// Returns when the printer is ready. Ends the run (status 0) when the student leaves with
// n while the printer is not ready, or after a printer error.
void wait_for_printer(Run& run);

}  // namespace q4
