// q4-teacher verify over a class's protocols: each file read, split into its runs and
// every run judged from the variant book, the copies across files looked for. The goal:
// 1,000 protocols within a second on one core, growing linearly with their number.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_to_end.hpp"
#include "data/run.hpp"
#include "platform/console.hpp"
#include "platform/script_frontend.hpp"
#include "support/memory_printer.hpp"
#include "support/run_script.hpp"
#include "support/student_book.hpp"
#include "teacher/protocol_reader.hpp"
#include "teacher/verify_command.hpp"

namespace {

// The protocol of a whole correct printed run of variant v by a student of that name.
std::string protocol_of(int v, const std::string& student) {
    q4::testing::RunOptions opt;
    opt.printing = true;
    q4::ScriptFrontend frontend(
        q4::testing::run_script(q4::testing::student_variant(v), q4::testing::bodies_plan(), opt));
    frontend.fix_wall_clock(1798200000);
    q4::Console console(frontend, nullptr);
    console.nobody_looks();
    q4::testing::MemoryPrinter printer;
    q4::Run run(console, printer);
    run.group_file = "/nonexistent/q-4.dat";
    run.student = student;
    q4::run_to_end(run, nullptr);
    return printer.written;
}

// A class of n students, the variants in turn, each handing in one protocol.
const std::vector<std::string>& class_of(std::size_t n) {
    static std::vector<std::string> made;
    while (made.size() < n)
        made.push_back(protocol_of(static_cast<int>(made.size() % 30) + 1,
                                   "student " + std::to_string(made.size() + 1)));
    return made;
}

void BM_VerifyProtocols(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<std::string>& texts = class_of(n);
    for (auto _ : state) {
        std::vector<q4::ProtocolFile> files;
        files.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            files.push_back(q4::read_protocol_text(texts[i], "p" + std::to_string(i) + ".txt"));
        std::ostringstream out;
        if (q4::verify_files(files, nullptr, out) != 0) state.SkipWithError("a run was refused");
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(n));
}
BENCHMARK(BM_VerifyProtocols)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

// The same from files on the disk, as `q4-teacher verify class/*.txt` reads them.
void BM_VerifyProtocolFiles(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("q4-verify-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> args;
    for (std::size_t i = 0; i < n; ++i) {
        const std::filesystem::path p = dir / ("p" + std::to_string(i) + ".txt");
        std::ofstream(p, std::ios::binary) << class_of(n)[i];
        args.push_back(p.string());
    }
    for (auto _ : state) {
        std::ostringstream out, err;
        if (q4::verify_command(args, out, err) != 0) state.SkipWithError("a run was refused");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_VerifyProtocolFiles)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
