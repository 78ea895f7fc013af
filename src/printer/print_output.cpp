#include "printer/print_output.hpp"

#include "printer/printer_dialog.hpp"

namespace q4 {

void print_text(Run& run, std::string_view text) {
    if (!run.model.PrintResults) return;
    run.printer.write(text);
}

namespace {

// The block goes to the channel in one write: the file channel hands each write to the
// system in one call, so a run killed while printing leaves the block whole or absent,
// never a part of it (nor a part of a line).
template <class Lines>
void write_block(Run& run, const Lines& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    run.printer.write(text);
    run.printer.flush();
}

}  // namespace

void print_line(Run& run, std::string_view text) {
    if (!run.model.PrintResults) return;
    write_block(run, std::initializer_list<std::string_view>{text});
}

void print_block(Run& run, std::initializer_list<std::string_view> lines) {
    if (!run.model.PrintResults) return;
    wait_for_printer(run);
    write_block(run, lines);
}

void print_block(Run& run, const std::vector<std::string>& lines) {
    if (!run.model.PrintResults) return;
    wait_for_printer(run);
    write_block(run, lines);
}

}  // namespace q4
