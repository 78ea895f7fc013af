// A scripted run from the title to the end after the printer question, in process and
// without recording: the time of one run, and the peak memory of the process.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "in_process_run.hpp"

namespace {

int scripted_run(const std::vector<std::string>& lines) {
    q4::bench::CountingPrinter printer;
    return q4::bench::in_process_run(lines, printer);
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
