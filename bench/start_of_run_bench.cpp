// A scripted run from the title to the end after the printer question, in process and
// without recording: the time of one run, and the peak memory of the process.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "data/run.hpp"
#include "mainflow/main_flow.hpp"
#include "platform/console.hpp"
#include "platform/program_exit.hpp"
#include "platform/script_frontend.hpp"

namespace {

class NullPrinter : public q4::PrinterPort {
public:
    int status() override { return 1; }
    void write(std::string_view s) override { bytes += s.size(); }
    void flush() override {}
    std::size_t bytes = 0;
};

int scripted_run(const std::vector<std::string>& lines) {
    q4::ScriptFrontend frontend(lines);
    q4::Console console(frontend, nullptr);
    NullPrinter printer;
    q4::Run run(console, printer);
    run.group_file = "/nonexistent/q-4.dat";
    int status = -1;
    try {
        q4::run_main_flow(run);
    } catch (const q4::ProgramExit& e) {
        status = e.status;
    }
    q4::reset_screen(console);
    return status;
}

void report_peak_memory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kB"] = static_cast<double>(usage.ru_maxrss);
}

void run_with(benchmark::State& state, const std::vector<std::string>& lines) {
    for (auto _ : state) {
        const int status = scripted_run(lines);
        benchmark::DoNotOptimize(status);
        if (status != 0) state.SkipWithError("the run did not end with status 0");
    }
    report_peak_memory(state);
}

// Title, variant 7, no printing; "n" leaves at the first offer of the body choice.
void BM_StraightRun(benchmark::State& state) { run_with(state, {"", "7", "", "n"}); }

// Title, both help screens, the error dialog, variant 7, printing on.
void BM_RunThroughEveryDialog(benchmark::State& state) {
    run_with(state, {"", "s", "", "0", "s", "", "c", "7", "y", "", "n"});
}

}  // namespace

BENCHMARK(BM_StraightRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunThroughEveryDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
