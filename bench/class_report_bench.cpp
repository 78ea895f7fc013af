// q4-teacher report over a class of handed-in protocols: N files in one folder, each a
// student's protocol of one failed and one correct run (the 30 variants in turn), read,
// counted and written as the PDF, the CSV and the JSON. The goal is 1,000 files within a
// second on one core, the time growing linearly with N.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_to_end.hpp"
#include "platform/console.hpp"
#include "platform/script_frontend.hpp"
#include "support/memory_printer.hpp"
#include "support/run_script.hpp"
#include "teacher/report/report_command.hpp"

namespace {

using namespace q4::testing;

std::string protocol_of(const std::vector<std::string>& lines) {
    q4::ScriptFrontend frontend(lines);
    q4::Console console(frontend, nullptr);
    console.nobody_looks();
    MemoryPrinter printer;
    q4::Run run(console, printer);
    run.group_file = "/nonexistent/q-4.dat";
    q4::run_to_end(run, nullptr);
    return printer.written;
}

// A student's protocol of variant v: a wrong coefficient, then the correct run.
std::string student_protocol(int v) {
    const StudentVariant sv = student_variant(v);
    Faults wrong;
    wrong.wrong_equation = 2;
    wrong.wrong_column = 1;
    wrong.wrong_by = 1;
    const RunOptions opt{true, false, 1, ""};
    return protocol_of(run_script(sv, bodies_plan(), opt, wrong)) + protocol_of(run_script(sv, bodies_plan(), opt));
}

struct ClassFolder {
    explicit ClassFolder(int students) {
        path = std::filesystem::temp_directory_path() /
               ("q4-report-bench-" + std::to_string(::getpid()) + "-" + std::to_string(students));
        std::filesystem::create_directories(path / "in");
        std::vector<std::string> protocols;
        for (int v = 1; v <= 30; ++v) protocols.push_back(student_protocol(v));
        for (int i = 0; i < students; ++i)
            std::ofstream(path / "in" / ("student" + std::to_string(i) + ".txt"))
                << protocols[static_cast<std::size_t>(i % 30)];
    }
    ~ClassFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_ClassReport(benchmark::State& state) {
    const ClassFolder folder(static_cast<int>(state.range(0)));
    const std::vector<std::string> args = {(folder.path / "in").string(),   "--out",
                                           (folder.path / "class.pdf").string(), "--csv",
                                           (folder.path / "grades.csv").string(), "--json",
                                           (folder.path / "class.json").string()};
    for (auto _ : state) {
        std::ostringstream out, err;
        if (q4::report_command(args, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClassReport)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
