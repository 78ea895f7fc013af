#include "app/printer_choice.hpp"

#include "printer/command_printer.hpp"
#include "printer/printer_channel.hpp"

namespace q4 {

std::unique_ptr<PrinterPort> make_printer(const CommandLine& cl) {
    if (!cl.printer_command.empty()) return std::make_unique<CommandPrinter>(cl.printer_command);
    return std::make_unique<FilePrinter>(cl.printer);
}

}  // namespace q4
