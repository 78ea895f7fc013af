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
[[noreturn]] void block_missing(std::string_view block, const std::string& reason,
                                const ProgramExit& end = {}) {
    std::string message = end.message.empty() ? "" : end.message + "\n";
    message += "q4: the protocol misses the block " + block_name(block) + ": " + reason;
    throw ProgramExit{end.status == kStatusInternal ? kStatusInternal : kStatusLost,
                      std::move(message)};
}

std::string fault_reason(int fault) { return std::generic_category().message(fault); }

void print_checked(Run& run, const std::string& block) {
    if (!run.model.PrintResults) return;
    int fault = 0;
    for (;;) {
        std::string not_ready;
        try {
            wait_for_printer(run, not_ready);
        } catch (const ProgramExit& e) {
            // The student asked for this block: leaving before it is written loses it,
            // whether the printer was never there or the block failed before. A fault
            // already shown is the truer reason.
            block_missing(block, fault != 0 ? fault_reason(fault) : not_ready, e);
        }
        fault = write_whole_block(run.printer, block);
        if (fault == 0) return;
        bool again = false;
        try {
            // The fault panel may also end by a closed window, the end of the input or
            // of a script.
            again = printer_fault(run, fault);
        } catch (const ProgramExit& e) {
            block_missing(block, fault_reason(fault), e);
        }
        if (!again) block_missing(block, fault_reason(fault));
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

std::string print_line_directly(Run& run, std::string_view text) {
    if (!run.model.PrintResults) return {};
    const std::string block = std::string(text) + "\n";
    PrinterPort& p = run.printer;
    const PrinterState state = p.status();
    std::string reason;
    if (state == PrinterState::NotConnected)
        reason = "the printer is not connected";
    else if (state == PrinterState::NotOnLine)
        reason = "the printer is not on line";
    if (reason.empty()) {
        const int fault = write_whole_block(p, block);
        if (fault == 0) return {};
        reason = fault_reason(fault);
    }
    return "q4: the protocol misses the block " + block_name(block) + ": " + reason;
}

void print_line(Run& run, std::string_view text) { print_checked(run, std::string(text) + "\n"); }

void print_text(Run& run, std::string_view text) { print_checked(run, std::string(text)); }

}  // namespace q4
