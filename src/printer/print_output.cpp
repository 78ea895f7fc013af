#include "printer/print_output.hpp"

#include "printer/printer_dialog.hpp"

namespace q4 {

namespace {

void print_checked(Run& run, const std::string& block) {
    if (!run.model.PrintResults) return;
    for (;;) {
        wait_for_printer(run);
        PrinterPort& p = run.printer;
        p.begin_block();
        if (p.fault() == 0) p.write(block);
        if (p.fault() == 0) p.flush();
        const int fault = p.fault();
        if (fault == 0) return;
        p.cut_block();
        printer_fault(run, fault, block);  // returns when the student says it is fixed
    }
}

template <typename Lines>
std::string joined(const Lines& lines) {
    std::string block;
    for (const auto& line : lines) {
        block += line;
        block += '\n';
    }
    return block;
}

}  // namespace

void print_block(Run& run, std::initializer_list<std::string_view> lines) {
    print_checked(run, joined(lines));
}

void print_block(Run& run, const std::vector<std::string>& lines) {
    print_checked(run, joined(lines));
}

void print_line(Run& run, std::string_view text) { print_checked(run, std::string(text) + "\n"); }

void print_text(Run& run, std::string_view text) { print_checked(run, std::string(text)); }

}  // namespace q4
