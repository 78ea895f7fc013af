// One whole correct run of variant 1 in script mode, without recording: in process
// through run_main_flow, and as a process of the q4 binary (its path from Q4_BINARY in
// the environment, else the one this benchmark was built with); beside them the start of
// q4 that only prints its version, and the start of a bare C++ program.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "in_process_run.hpp"
#include "support/process.hpp"
#include "support/run_script.hpp"

namespace {

std::vector<std::string> correct_lines() {
    const q4::testing::StudentVariant v = q4::testing::student_variant(1);
    return q4::testing::run_script(v, q4::testing::bodies_plan(), {true, false, 1, ""});
}

std::string binary(const char* variable, const char* built) {
    const char* env = std::getenv(variable);
    return env && *env ? env : built;
}

// A folder of its own holding the script, removed at the end.
struct ScriptFolder {
    ScriptFolder() {
        path = std::filesystem::temp_directory_path() / ("q4-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::ofstream out(path / "s.txt");
        for (const std::string& line : correct_lines()) out << line << '\n';
    }
    ~ScriptFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Range 0: every screen drawn (as the terminal and the window have them); 1: nobody looks,
// as in `q4 --script` without --record.
void BM_WholeRunInProcess(benchmark::State& state) {
    const std::vector<std::string> lines = correct_lines();
    std::size_t printed = 0;
    for (auto _ : state) {
        q4::bench::CountingPrinter printer;
        const int status = q4::bench::in_process_run(lines, printer, state.range(0) == 1);
        if (status != 0) state.SkipWithError("the run did not end with status 0");
        printed = printer.bytes;
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["protocol_bytes"] = static_cast<double>(printed);
}

void BM_WholeRunProcess(benchmark::State& state) {
    ScriptFolder folder;
    const std::string q4 = binary("Q4_BINARY", Q4_BENCH_BINARY);
    for (auto _ : state) {
        const int status =
            q4::testing::run_process({q4, "--script", "s.txt", "--printer", "proto.txt"}, folder.path);
        if (status != 0) state.SkipWithError(("q4 ended with status " + std::to_string(status)).c_str());
        std::filesystem::remove(folder.path / "proto.txt");
    }
}

void BM_ProgramVersion(benchmark::State& state) {
    const std::string q4 = binary("Q4_BINARY", Q4_BENCH_BINARY);
    for (auto _ : state)
        if (q4::testing::run_process({q4, "--version"}, "/") != 0) state.SkipWithError("q4 --version failed");
}

void BM_BareProgramStart(benchmark::State& state) {
    const std::string bare = binary("Q4_BARE_BINARY", Q4_BENCH_BARE_BINARY);
    for (auto _ : state)
        if (q4::testing::run_process({bare}, "/") != 0) state.SkipWithError("the bare program failed");
}

}  // namespace

BENCHMARK(BM_WholeRunInProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRunProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramVersion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareProgramStart)->Unit(benchmark::kMillisecond)->UseRealTime();
