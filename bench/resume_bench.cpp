// Going on with a cut-off run: a whole correct run's journal (all but its last line)
// resumed, in process (the offer, the dry replay and the replay up to the last screen)
// and as a process of the q4 binary, beside the whole run itself drawn in process
// (whole_run_bench.cpp has it as a process); and the journal's durable note of one typed
// line, in the folder given by Q4_BENCH_JOURNAL_DIR (default: the current folder, where
// q4 keeps its journal), which every answer costs.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/resumable_run.hpp"
#include "app/run_to_end.hpp"
#include "data/run.hpp"
#include "mainflow/main_flow.hpp"
#include "platform/console.hpp"
#include "platform/run_journal.hpp"
#include "platform/script_frontend.hpp"
#include "printer/printer_channel.hpp"
#include "support/process.hpp"
#include "support/run_script.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> correct_lines() {
    const q4::testing::StudentVariant v = q4::testing::student_variant(1);
    return q4::testing::run_script(v, q4::testing::bodies_plan(), {true, false, 1, ""});
}

std::string file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_file(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// One run in process on the folder's journal and protocol; its status.
int journaled_run(const std::vector<std::string>& lines, const fs::path& dir) {
    q4::ScriptFrontend frontend(lines);
    q4::Console console(frontend, nullptr);
    q4::FilePrinter protocol(dir / "p.txt");
    q4::JournalSetup setup;
    setup.file = dir / "j.txt";
    setup.group_file = "/nonexistent/q-4.dat";
    q4::ResumableRun resumable(console, protocol, setup);
    q4::Run run(console, resumable.printer());
    run.group_file = setup.group_file;
    q4::RunEnd end = q4::run_to_end(run, nullptr);
    resumable.end(end);
    return end.status;
}

// A folder holding the journal and the protocol of the correct run cut before its last
// line, removed at the end.
struct CutRun {
    CutRun() {
        dir = fs::temp_directory_path() / ("q4-bench-resume-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::vector<std::string> lines = correct_lines();
        last = lines.back();
        lines.pop_back();
        answers = lines.size();
        journaled_run(lines, dir);
        journal = file_bytes(dir / "j.txt");
        protocol = file_bytes(dir / "p.txt");
        std::ofstream script(dir / "y.txt");
        script << "y\n";
    }
    ~CutRun() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void restore() const {
        put_file(dir / "j.txt", journal);
        put_file(dir / "p.txt", protocol);
    }
    fs::path dir;
    std::string journal, protocol, last;
    std::size_t answers = 0;
};

void BM_ResumeInProcess(benchmark::State& state) {
    const CutRun cut;
    for (auto _ : state) {
        state.PauseTiming();
        cut.restore();
        state.ResumeTiming();
        // "y", then the script runs out on the screen where the run was cut.
        if (journaled_run({"y"}, cut.dir) != q4::kStatusScriptEnded)
            state.SkipWithError("the resumed run did not stop where its script ran out");
    }
    state.counters["answers"] = static_cast<double>(cut.answers);
}

void BM_WholeRunDrawnInProcess(benchmark::State& state) {
    const std::vector<std::string> lines = correct_lines();
    const fs::path dir = fs::temp_directory_path() / ("q4-bench-drawn-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (auto _ : state) {
        q4::ScriptFrontend frontend(lines);
        q4::Console console(frontend, nullptr);
        q4::FilePrinter protocol(dir / "p.txt");
        q4::Run run(console, protocol);
        run.group_file = "/nonexistent/q-4.dat";
        if (q4::run_to_end(run, nullptr).status != 0) state.SkipWithError("the run did not end with 0");
        state.PauseTiming();
        fs::remove(dir / "p.txt");
        state.ResumeTiming();
    }
    fs::remove_all(dir);
}

void BM_ResumeProcess(benchmark::State& state) {
    const CutRun cut;
    const char* env = std::getenv("Q4_BINARY");
    const std::string q4 = env && *env ? env : Q4_BENCH_BINARY;
    for (auto _ : state) {
        state.PauseTiming();
        cut.restore();
        state.ResumeTiming();
        const int status = q4::testing::run_process(
            {q4, "--script", "y.txt", "--journal", "j.txt", "--printer", "p.txt"}, cut.dir);
        if (status != q4::kStatusScriptEnded)
            state.SkipWithError(("q4 ended with status " + std::to_string(status)).c_str());
    }
}

void BM_JournalLineSync(benchmark::State& state) {
    const char* env = std::getenv("Q4_BENCH_JOURNAL_DIR");
    const fs::path dir = fs::path(env && *env ? env : ".") /
                         ("q4-bench-journal-" + std::to_string(::getpid()) + ".txt");
    {
        q4::RunJournal journal(dir, {Q4_VERSION, "exam", "0", "-", ""});
        for (auto _ : state) journal.record_line("-12.50000000", 0x0123456789abcdefULL);
        if (!journal.problem().empty()) state.SkipWithError(journal.problem().c_str());
    }
    fs::remove(dir);
}

}  // namespace

BENCHMARK(BM_ResumeInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeRunDrawnInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResumeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JournalLineSync)->Unit(benchmark::kMicrosecond)->UseRealTime();
