#include "printer/print_output.hpp"

#include "printer/printer_dialog.hpp"

namespace q4 {

void print_text(Run& run, std::string_view text) {
    if (!run.model.PrintResults) return;
    run.printer.write(text);
}

void print_line(Run& run, std::string_view text) {
    if (!run.model.PrintResults) return;
    run.printer.write(text);
    run.printer.write("\n");
    run.printer.flush();
}

void print_block(Run& run, std::initializer_list<std::string_view> lines) {
    if (!run.model.PrintResults) return;
    wait_for_printer(run);
    for (std::string_view line : lines) print_line(run, line);
    run.printer.flush();
}

void print_block(Run& run, const std::vector<std::string>& lines) {
    if (!run.model.PrintResults) return;
    wait_for_printer(run);
    for (const std::string& line : lines) print_line(run, line);
    run.printer.flush();
}

}  // namespace q4
