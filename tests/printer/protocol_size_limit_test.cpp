// q4 printing to a protocol file under a limit on the size of files (ulimit -f): the
// write that crosses the limit is a failed block like one on a full disk, never a kill
// by SIGXFSZ that leaves half a block in the file, the terminal raw and no word.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_script.hpp"
#include "support/scripted_run.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;

// The protocol as it stood after each block (and before the first).
class BlockPrinter : public testing::MemoryPrinter {
public:
    std::vector<std::string> after_block{""};
    void flush() override { after_block.push_back(written); }
};

std::vector<std::string> printing_script() {
    return testing::run_script(testing::student_variant(7), testing::bodies_plan(),
                               {true, false, 1, ""});
}

std::string file_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ProtocolSizeLimit, ABlockPastTheLimitFailsAndLeavesOnlyWholeBlocks) {
    BlockPrinter blocks;
    testing::ScriptedRun in_process(printing_script(), "/nonexistent/q-4.dat", &blocks);
    ASSERT_EQ(in_process.finish(), 0);
    ASSERT_GE(blocks.after_block.size(), 3u) << "the run prints fewer than two blocks";
    const std::set<std::string> whole(blocks.after_block.begin(), blocks.after_block.end());
    // In the middle of the second block.
    const rlim_t limit = (blocks.after_block[1].size() + blocks.after_block[2].size()) / 2;
    ASSERT_LT(blocks.after_block[1].size(), limit);

    testing::TempDir dir;
    {
        std::ofstream script(dir.path() / "s.txt");
        for (const std::string& line : printing_script()) script << line << '\n';
    }
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const rlimit small{limit, limit};
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0 || ::chdir(dir.path().c_str()) != 0)
            ::_exit(126);
        std::freopen("/dev/null", "w", stderr);
        ::execl(Q4_BINARY, Q4_BINARY, "--script", "s.txt", "--printer", "p.txt", nullptr);
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 74)
        << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                : "status " + std::to_string(WEXITSTATUS(status)));
    const std::string left = file_text(dir.path() / "p.txt");
    EXPECT_TRUE(whole.count(left)) << "the protocol is not a run of whole blocks (" << left.size()
                                   << " bytes, the limit " << limit << "):\n" << left;
}

}  // namespace
}  // namespace q4
