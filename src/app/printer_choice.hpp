#pragma once
#include <memory>

#include "app/command_line.hpp"
#include "platform/printer_port.hpp"

namespace q4 {

std::unique_ptr<PrinterPort> make_printer(const CommandLine& cl);

}  // namespace q4
