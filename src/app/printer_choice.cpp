#include "app/printer_choice.hpp"

#include <cstdio>

#include "printer/command_printer.hpp"
#include "printer/printer_channel.hpp"

namespace q4 {

std::unique_ptr<PrinterPort> make_printer(const CommandLine& cl) {
    if (cl.printer_command.empty()) return std::make_unique<FilePrinter>(cl.printer);
    auto command = std::make_unique<CommandPrinter>(cl.printer_command);
    // The dialogue can only say "not connected"; the reason is told here, while the
    // terminal is still the student's and the words stay on it after the run.
    if (const std::string problem = command->start_problem(); !problem.empty())
        std::fputs((problem + "\n").c_str(), stderr);
    return command;
}

}  // namespace q4
