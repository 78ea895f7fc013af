// Runs that share one protocol file on a small file system that fills up: a block that
// fails takes back only its own bytes, the blocks of the others stay whole, and no gap of
// NUL bytes appears. Each run is a process of its own, as separate q4 runs are.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "printer/printer_channel.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;

// A tmpfs of the given size at dir/disk for the test's lifetime; only root may mount.
class SmallDisk {
public:
    SmallDisk(const fs::path& dir, const char* size) : at_(dir / "disk") {
        fs::create_directories(at_);
        if (::geteuid() != 0) {
            why_ = "not root";
            return;
        }
        const std::string options = std::string("size=") + size;
        mounted_ = ::mount("q4-test", at_.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    fs::path operator/(const std::string& name) const { return at_ / name; }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string why_;
};

#define NEEDS_SMALL_DISK(disk)                                                           \
    if (!(disk).mounted())                                                                 \
    GTEST_SKIP() << "a small tmpfs is needed (mounting one takes root): " << (disk).why()

// Runs body in a child process; its result is the child's exit status.
pid_t in_child(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return pid;
}

int exit_status(pid_t pid) {
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

TEST(SharedProtocol, ABlockWaitsForTheBlockOfAnotherRunAndThenFails) {
    testing::TempDir dir;
    const fs::path file = dir / "protocol.txt";
    FilePrinter first(file);
    FilePrinter second(file, 50);
    ASSERT_EQ(first.status(), PrinterState::Ready);
    ASSERT_EQ(second.status(), PrinterState::Ready);
    first.begin_block();
    ASSERT_EQ(first.fault(), 0);
    second.begin_block();  // the first run holds the file for its block
    EXPECT_EQ(second.fault(), EWOULDBLOCK);
    second.cut_block();
    first.write("first\n");
    first.flush();
    EXPECT_EQ(first.fault(), 0);
    second.begin_block();  // and lets it go once the block is whole
    second.write("second\n");
    second.flush();
    EXPECT_EQ(second.fault(), 0);
    EXPECT_EQ(first.finish(), "");
    EXPECT_EQ(second.finish(), "");
    EXPECT_EQ(testing::read_file(file), "first\nsecond\n");
}

TEST(SharedProtocol, AFailedBlockTakesBackOnlyItsOwnBytes) {
    testing::TempDir dir;
    SmallDisk disk(dir.path(), "64k");
    NEEDS_SMALL_DISK(disk);
    const fs::path file = disk / "protocol.txt";
    testing::write_file(file, "earlier run\n");
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);

    // Run A begins its block, is held there, then writes more than the disk holds.
    const pid_t a = in_child([&] {
        FilePrinter p(file);
        if (p.status() != PrinterState::Ready) return 10;
        p.begin_block();
        if (p.fault() != 0) return 11;
        char c = 'r';
        if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) return 12;
        p.write(std::string(256 << 10, 'A'));
        const int fault = p.fault();
        p.cut_block();
        if (!p.finish().empty()) return 13;
        return fault == ENOSPC ? 0 : 14;
    });
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    // Run B writes a whole block meanwhile.
    const pid_t b = in_child([&] {
        FilePrinter p(file);
        if (p.status() != PrinterState::Ready) return 20;
        p.begin_block();
        p.write("B: Группа:  ТМ-11\n");
        p.flush();
        if (p.fault() != 0) return 21;
        return p.finish().empty() ? 0 : 22;
    });
    // Time for B to reach its block before A goes on; the outcome must not depend on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    EXPECT_EQ(exit_status(a), 0);
    EXPECT_EQ(exit_status(b), 0);
    for (const int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
    EXPECT_EQ(testing::read_file(file), "earlier run\nB: Группа:  ТМ-11\n");
}

// One block of one run, recognisable wherever it lands: its first line names it and its
// length, the rest is filler of that length.
std::string block_of(int run, int block, std::size_t length) {
    std::string head = "run " + std::to_string(run) + " block " + std::to_string(block) +
                       " length " + std::to_string(length) + "\n";
    std::string text = head;
    while (text.size() < length) text += std::string(60, '.') + "\n";
    text.resize(length);
    text.back() = '\n';
    return text;
}

TEST(SharedProtocol, ManyRunsOnAFullDiskLeaveWholeBlocksAndNoGaps) {
    testing::TempDir dir;
    SmallDisk disk(dir.path(), "48k");
    NEEDS_SMALL_DISK(disk);
    const fs::path file = disk / "protocol.txt";
    constexpr int kRuns = 24;
    constexpr int kBlocks = 30;
    // The length of every block, drawn once, so that parent and children agree.
    std::mt19937 random(22);
    std::uniform_int_distribution<std::size_t> length(80, 2400);
    std::vector<std::vector<std::size_t>> lengths(kRuns);
    for (auto& run : lengths)
        for (int b = 0; b < kBlocks; ++b) run.push_back(length(random));

    std::vector<pid_t> runs;
    for (int r = 0; r < kRuns; ++r) {
        runs.push_back(in_child([&, r] {
            // Each run tells which of its blocks it saw written, on the ordinary disk.
            std::string written;
            FilePrinter p(file);
            for (int b = 0; b < kBlocks; ++b) {
                for (int attempt = 0; attempt < 3; ++attempt) {
                    if (p.status() != PrinterState::Ready) return 10;
                    p.begin_block();
                    if (p.fault() == 0) p.write(block_of(r, b, lengths[r][b]));
                    if (p.fault() == 0) p.flush();
                    if (p.fault() == 0) {
                        written += std::to_string(b) + "\n";
                        break;
                    }
                    p.cut_block();
                }
            }
            testing::write_file(dir / ("written-" + std::to_string(r)), written);
            return p.finish().empty() ? 0 : 11;
        }));
    }
    for (const pid_t pid : runs) EXPECT_EQ(exit_status(pid), 0);

    const std::string protocol = testing::read_file(file);
    EXPECT_EQ(protocol.find('\0'), std::string::npos) << "a gap of NUL bytes";
    // The file, read block by block, is exactly the blocks the runs saw written.
    std::map<std::pair<int, int>, int> found;
    std::size_t at = 0;
    while (at < protocol.size()) {
        int r = -1, b = -1;
        std::size_t len = 0;
        const std::string head = protocol.substr(at, protocol.find('\n', at) - at);
        ASSERT_EQ(std::sscanf(head.c_str(), "run %d block %d length %zu", &r, &b, &len), 3)
            << "no block starts at byte " << at << ": " << head;
        ASSERT_EQ(protocol.compare(at, len, block_of(r, b, len)), 0)
            << "the block at byte " << at << " is not whole: " << head;
        ++found[std::make_pair(r, b)];
        at += len;
    }
    std::size_t reported = 0;
    for (int r = 0; r < kRuns; ++r) {
        const std::string written = testing::read_file(dir / ("written-" + std::to_string(r)));
        for (std::size_t i = 0; i < written.size(); i = written.find('\n', i) + 1) {
            const int b = std::stoi(written.substr(i));
            EXPECT_EQ(found[std::make_pair(r, b)], 1) << "run " << r << " block " << b;
            ++reported;
        }
    }
    EXPECT_EQ(found.size(), reported) << "a block in the file that its run saw fail";
    // The disk was full at the end: most blocks could not be written.
    EXPECT_LT(reported, static_cast<std::size_t>(kRuns * kBlocks));
}

}  // namespace
}  // namespace q4
