#pragma once
// The printer of the tests: readiness answers from a list the test sets, and the protocol
// kept in memory.

#include <deque>
#include <string>
#include <string_view>

#include "platform/printer_port.hpp"

namespace q4::testing {

// Readiness answers from a list (then `fallback`), and the protocol kept in memory.
class MemoryPrinter : public PrinterPort {
public:
    std::deque<PrinterState> statuses;
    PrinterState fallback = PrinterState::Ready;
    int status_calls = 0;
    std::string written;
    int flushes = 0;

    PrinterState status() override {
        ++status_calls;
        if (statuses.empty()) return fallback;
        const PrinterState s = statuses.front();
        statuses.pop_front();
        return s;
    }
    void write(std::string_view utf8) override { written += utf8; }
    void flush() override { ++flushes; }
};

}  // namespace q4::testing
