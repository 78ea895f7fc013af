// Whole-process figures of q4 beside a bare C++ program, measured side by side in one run
// (the cases take turns, so that a busy machine weighs on all of them alike): the median
// wall time of each start and its ratio to the bare program's, and the peak memory of
// each process (its own pages only, read when it ends).
//
// usage: q4_start_ratios [ROUNDS]   (default 200; paths from Q4_BINARY / Q4_BARE_BINARY in
//                                    the environment, else the ones it was built with)

#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_script.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Case {
    std::string name;
    std::vector<std::string> args;
    int status = 0;  // what a sound run ends with
    std::vector<double> ms;
    long peak_kb = 0;
};

std::string from_env(const char* name, const char* built) {
    const char* v = std::getenv(name);
    return v && *v ? v : built;
}

// The peak memory of the process alone (VmHWM of its own address space, read at its exit
// under ptrace): the rusage of a child also counts what its parent had mapped before the
// exec. In kB, or -1.
long peak_kb(const Case& c, const fs::path& dir) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        if (chdir(dir.c_str()) != 0) _exit(126);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        std::vector<char*> argv;
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    long kb = -1;
    waitpid(pid, &status, 0);  // stopped at the exec
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    while (waitpid(pid, &status, 0) == pid && !WIFEXITED(status) && !WIFSIGNALED(status)) {
        if (WIFSTOPPED(status) && status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            std::ifstream in("/proc/" + std::to_string(pid) + "/status");
            for (std::string line; std::getline(in, line);)
                if (line.rfind("VmHWM:", 0) == 0) kb = std::atol(line.c_str() + 6);
        }
        const int sig = WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP ? WSTOPSIG(status) : 0;
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(sig)));
    }
    return kb;
}

// Runs one process in `dir` with its output thrown away; its wall time in ms, or -1.
double run_once(Case& c, const fs::path& dir) {
    std::vector<char*> argv;
    for (std::string& a : c.args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    fs::current_path(before);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != c.status) return -1;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const std::string q4 = from_env("Q4_BINARY", Q4_BENCH_BINARY);
    const std::string bare = from_env("Q4_BARE_BINARY", Q4_BENCH_BARE_BINARY);
    const fs::path dir = fs::temp_directory_path() / ("q4-start-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write_script = [&](const char* name, const std::vector<std::string>& lines) {
        std::ofstream out(dir / name);
        for (const std::string& l : lines) out << l << '\n';
    };
    // To the printer question and past it ("n" then leaves at the first body offer), and
    // the correct student's whole run of variant 1.
    write_script("printer.txt", {"", "7", "", "n"});
    write_script("whole.txt", q4::testing::run_script(q4::testing::student_variant(1),
                                                      q4::testing::bodies_plan(), {}));

    std::vector<Case> cases = {
        {"bare C++ program (int main)", {bare}, 0, {}, 0},
        {"q4 --version", {q4, "--version"}, 0, {}, 0},
        {"q4 --script, to the printer question",
         {q4, "--script", "printer.txt", "--printer", "p.txt"}, 0, {}, 0},
        {"q4 --script, whole correct run", {q4, "--script", "whole.txt", "--printer", "p.txt"}, 0,
         {}, 0},
    };
    int failed = 0;
    for (int r = 0; r < rounds; ++r)
        for (Case& c : cases) {
            const double ms = run_once(c, dir);
            if (ms < 0) ++failed; else c.ms.push_back(ms);
        }
    for (Case& c : cases) c.peak_kb = peak_kb(c, dir);
    std::error_code ec;
    fs::remove_all(dir, ec);

    const double base = median(cases[0].ms);
    std::printf("%-40s %10s %8s %10s\n", "process", "median ms", "ratio", "peak kB");
    for (const Case& c : cases)
        std::printf("%-40s %10.3f %8.2f %10ld\n", c.name.c_str(), median(c.ms),
                    base > 0 ? median(c.ms) / base : 0, c.peak_kb);
    std::printf("(%d rounds)\n", rounds);
    if (failed) {
        std::fprintf(stderr, "%d runs did not end with the expected status\n", failed);
        return 1;
    }
    return 0;
}
