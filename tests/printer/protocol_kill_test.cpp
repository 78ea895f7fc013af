// q4 killed with SIGKILL at random moments of a scripted run that prints: the protocol
// file then holds the blocks printed before the kill, each of them whole, and nothing
// else (no part of a block, no part of a line).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_budget.hpp"
#include "support/run_script.hpp"
#include "support/scripted_run.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedRun;
using testing::TempDir;

// The correct student's whole run of variant 7 with printing: the variant header and the
// results of both cases are printed.
std::vector<std::string> printing_script() {
    return testing::run_script(testing::student_variant(7), testing::bodies_plan(),
                               {true, false, 1, ""});
}

// The protocol as it stood after each block (and before the first): every state a kill
// may leave. Taken in process, from where the run flushes its blocks.
class BlockPrinter : public testing::MemoryPrinter {
public:
    std::vector<std::string> after_block{""};
    void flush() override { after_block.push_back(written); }
};

std::string file_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts q4 on the script in `dir`; returns its process id.
pid_t start_q4(const fs::path& dir) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        std::freopen("/dev/null", "w", stderr);
        ::execl(Q4_BINARY, Q4_BINARY, "--script", "s.txt", "--printer", "p.txt", nullptr);
        ::_exit(127);
    }
    return pid;
}

TEST(ProtocolKill, EveryBlockPrintedBeforeASigkillIsWhole) {
    BlockPrinter blocks;
    ScriptedRun in_process(printing_script(), "/nonexistent/q-4.dat", &blocks);
    ASSERT_EQ(in_process.finish(), 0);
    ASSERT_GE(blocks.after_block.size(), 4u) << "the run prints fewer than three blocks";
    const std::set<std::string> whole(blocks.after_block.begin(), blocks.after_block.end());

    TempDir dir;
    {
        std::ofstream script(dir.path() / "s.txt");
        for (const std::string& line : printing_script()) script << line << '\n';
    }
    // A run to its end prints exactly what the run in process printed.
    const auto t0 = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(start_q4(dir.path()), &status, 0);
    const auto run_time = std::chrono::steady_clock::now() - t0;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(file_text(dir.path() / "p.txt"), blocks.written);

    // Kills spread over the whole run, from its start to past its end.
    std::mt19937 random(12);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(run_time) * 5 / 4;
    std::uniform_int_distribution<long> delay(0, std::max<long>(1, span.count()));
    std::set<std::size_t> outcomes;
    const int kills = testing::kSanitizedBuild ? 20 : 100;
    for (int kill = 0; kill < kills; ++kill) {
        fs::remove(dir.path() / "p.txt");
        const pid_t pid = start_q4(dir.path());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        const std::string left = file_text(dir.path() / "p.txt");
        ASSERT_TRUE(whole.count(left))
            << "kill " << kill << " left a protocol that is not a run of whole blocks:\n"
            << left;
        outcomes.insert(left.size());
    }
    // How many different states the kills found (for the log; it depends on timing).
    RecordProperty("protocol_states_seen", static_cast<int>(outcomes.size()));
}

}  // namespace
}  // namespace q4
