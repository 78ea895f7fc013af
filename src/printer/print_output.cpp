#include "printer/print_output.hpp"

#include <string>
#include <system_error>
#include <utility>

#include "platform/program_exit.hpp"
#include "printer/block_name.hpp"
#include "printer/printer_dialog.hpp"

namespace q4 {

namespace {

// The run ends with the block unwritten, whatever ended it: the block is named after the
// end's own message, and the status is 74 unless the program itself failed.
[[noreturn]] void block_missing(std::string_view block, int fault, const ProgramExit& end = {}) {
    std::string message = end.message.empty() ? "" : end.message + "\n";
    message += "q4: the protocol misses the block " + block_name(block) + ": " +
               std::generic_category().message(fault);
    throw ProgramExit{end.status == kStatusInternal ? kStatusInternal : kStatusLost,
                      std::move(message)};
}

void print_checked(Run& run, const std::string& block) {
    if (!run.model.PrintResults) return;
    int fault = 0;
    for (;;) {
        try {
            wait_for_printer(run);
        } catch (const ProgramExit& e) {
            // Leaving at the readiness check is an ordinary end, but not once the block
            // has failed: it is missing then.
            if (fault == 0) throw;
            block_missing(block, fault, e);
        }
        PrinterPort& p = run.printer;
        p.begin_block();
        if (p.fault() == 0) p.write(block);
        if (p.fault() == 0) p.flush();
        fault = p.fault();
        if (fault == 0) return;
        p.cut_block();
        bool again = false;
        try {
            // The fault panel may also end by a closed window, the end of the input or
            // of a script.
            again = printer_fault(run, fault);
        } catch (const ProgramExit& e) {
            block_missing(block, fault, e);
        }
        if (!again) block_missing(block, fault);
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
