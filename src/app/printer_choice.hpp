#pragma once
// Where the protocol of the run goes, as the command line chooses.

#include <memory>

#include "app/command_line.hpp"
#include "platform/printer_port.hpp"

namespace q4 {

// The protocol file of --printer, or the command of --printer-command. A command whose
// program cannot be started is named on standard error with the reason, at once.
std::unique_ptr<PrinterPort> make_printer(const CommandLine& cl);

}  // namespace q4
