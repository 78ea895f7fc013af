// q4 itself killed with SIGKILL in the middle of a run that keeps a journal and prints,
// then started again on the same folder: asked to go on, it shows the very screen it was
// killed on and ends with the protocol and the status of a run never killed.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/run_script.hpp"
#include "support/scripted_run.hpp"
#include "support/temp_dir.hpp"
#include "support/test_budget.hpp"

namespace q4::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> printing_run() {
    RunOptions opt;
    opt.printing = true;
    return run_script(student_variant(7), bodies_plan(), opt);
}

void write_script(const fs::path& file, const std::vector<std::string>& lines, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < lines.size(); ++i) text += lines[i] + "\n";
    write_file(file, text);
}

// Starts q4 in dir on the script, with the journal, the protocol and a recording (none
// when record is empty) there.
pid_t start_q4(const fs::path& dir, const std::string& script, const std::string& record) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        std::freopen("/dev/null", "w", stderr);
        if (record.empty())
            ::execl(Q4_BINARY, Q4_BINARY, "--script", script.c_str(), "--journal", "j.txt",
                    "--printer", "p.txt", nullptr);
        else
            ::execl(Q4_BINARY, Q4_BINARY, "--script", script.c_str(), "--journal", "j.txt",
                    "--printer", "p.txt", "--record", record.c_str(), nullptr);
        ::_exit(127);
    }
    return pid;
}

int wait_status(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The recording's name of frame n, without its extension.
std::string frame_name(std::size_t n) {
    std::string name = std::to_string(n);
    return std::string(4 - std::min<std::size_t>(4, name.size()), '0') + name;
}

// The files of frame n of a recording: the text screen and its attributes, or the
// graphics picture.
std::string frame_files(const fs::path& record, std::size_t n) {
    const std::string name = frame_name(n);
    if (fs::exists(record / (name + ".png"))) return "png:" + read_file(record / (name + ".png"));
    return read_file(record / (name + ".txt")) + read_file(record / (name + ".attr"));
}

// The lines a journal holds whole: each record ends with a line end.
std::size_t journal_lines(const std::string& journal) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < journal.size();) {
        const std::size_t end = journal.find('\n', at);
        if (end == std::string::npos) break;
        n += journal.compare(at, 2, "L ") == 0;
        at = end + 1;
    }
    return n;
}

TEST(ResumeKill, KilledWhileWaitingForALineItComesBackToThatScreen) {
    const std::vector<std::string> lines = printing_run();
    ScriptedRun whole(lines);
    ASSERT_EQ(whole.finish(), 0);
    // The screens of the run never killed, at every line read.
    TempDir root;
    const fs::path uncut = root / "uncut";
    fs::create_directory(uncut);
    write_script(uncut / "s.txt", lines, 0);
    ASSERT_EQ(wait_status(start_q4(uncut, "s.txt", "r")), 0);
    std::vector<std::size_t> kills{5, 60, 250, 450, lines.size() - 1};
    if (!kSanitizedBuild) kills.insert(kills.end(), {20, 120, 180, 320, 400, lines.size() - 2});
    for (const std::size_t k : kills) {
        SCOPED_TRACE("killed while waiting for line " + std::to_string(k + 1));
        const fs::path dir = root / ("kill" + std::to_string(k));
        fs::create_directory(dir);
        ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
        const pid_t pid = start_q4(dir, "fifo", "killed");
        // Held open past the kill: the script never ends, q4 waits for the next line.
        const int fifo = ::open((dir / "fifo").c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fifo, 0);
        std::string text;
        for (std::size_t i = 0; i < k; ++i) text += lines[i] + "\n";
        ASSERT_EQ(::write(fifo, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (journal_lines(read_file(dir / "j.txt")) < k &&
               std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Then q4 draws the next screen and waits on the FIFO.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(pid, SIGKILL);
        wait_status(pid);
        ::close(fifo);
        ASSERT_EQ(journal_lines(read_file(dir / "j.txt")), k);

        write_script(dir / "rest.txt", lines, k);
        std::string rest = "y\n" + read_file(dir / "rest.txt");
        write_file(dir / "rest.txt", rest);
        EXPECT_EQ(wait_status(start_q4(dir, "rest.txt", "resumed")), 0);
        EXPECT_EQ(frame_files(dir / "resumed", 2), frame_files(uncut / "r", k + 1));
        EXPECT_EQ(read_file(dir / "p.txt"), whole.memory_printer.written);
        EXPECT_FALSE(fs::exists(dir / "j.txt"));
    }
}

TEST(ResumeKill, KilledAtAnyMomentItGoesOnWithTheProtocolOfARunNeverKilled) {
    const std::vector<std::string> lines = printing_run();
    ScriptedRun whole(lines);
    ASSERT_EQ(whole.finish(), 0);
    TempDir timing;
    write_script(timing / "s.txt", lines, 0);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(wait_status(start_q4(timing.path(), "s.txt", "")), 0);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - t0);
    std::mt19937 random(21);
    std::uniform_int_distribution<long> delay(0, std::max<long>(1, span.count()));
    const int kills = kSanitizedBuild ? 3 : 12;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const fs::path dir = timing / ("kill" + std::to_string(kill));
        fs::create_directory(dir);
        write_script(dir / "s.txt", lines, 0);
        const pid_t pid = start_q4(dir, "s.txt", "");
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        const int killed = wait_status(pid);
        if (!fs::exists(dir / "j.txt")) {
            // Killed before the first line, or not killed before it ended: nothing to go on.
            EXPECT_TRUE(killed == -1 || killed == 0) << killed;
            continue;
        }
        const std::size_t kept = journal_lines(read_file(dir / "j.txt"));
        if (kept == lines.size()) {
            // Killed after the last line, before the journal was removed: the run is
            // whole, and the journal is set aside without a question.
            EXPECT_EQ(read_file(dir / "p.txt"), whole.memory_printer.written);
            EXPECT_EQ(wait_status(start_q4(dir, "s.txt", "")), 0);
            EXPECT_TRUE(fs::exists(dir / "j.txt.prev"));
            continue;
        }
        // A journal killed before its first line was whole offers nothing.
        std::string rest = kept == 0 ? "" : "y\n";
        for (std::size_t i = kept; i < lines.size(); ++i) rest += lines[i] + "\n";
        write_file(dir / "rest.txt", rest);
        EXPECT_EQ(wait_status(start_q4(dir, "rest.txt", "")), 0);
        EXPECT_EQ(read_file(dir / "p.txt"), whole.memory_printer.written);
    }
}

}  // namespace
}  // namespace q4::testing
