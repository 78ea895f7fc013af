#include "app/printer_choice.hpp"

#include "printer/printer_channel.hpp"

namespace q4 {

std::unique_ptr<PrinterPort> make_printer(const CommandLine& cl) {
    return std::make_unique<FilePrinter>(cl.printer);
}

}  // namespace q4
