#pragma once
// One scripted run in process, without recording, as the benchmarks time it: the printer
// is always ready and only counts the protocol's bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/run.hpp"
#include "mainflow/main_flow.hpp"
#include "platform/console.hpp"
#include "platform/program_exit.hpp"
#include "platform/script_frontend.hpp"

namespace q4::bench {

class CountingPrinter : public PrinterPort {
public:
    PrinterState status() override { return PrinterState::Ready; }
    void write(std::string_view s) override { bytes += s.size(); }
    void flush() override {}
    std::size_t bytes = 0;
};

// The run's exit status; the protocol's size is left in printer.bytes. nobody_looks as
// `q4 --script` without --record runs: no screen drawn.
inline int in_process_run(const std::vector<std::string>& lines, CountingPrinter& printer,
                          bool nobody_looks = false) {
    ScriptFrontend frontend(lines);
    Console console(frontend, nullptr);
    if (nobody_looks) console.nobody_looks();
    Run run(console, printer);
    run.group_file = "/nonexistent/q-4.dat";
    int status = -1;
    try {
        run_main_flow(run);
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    reset_screen(console);
    return status;
}

}  // namespace q4::bench
