// The files q4-teacher writes, tried as a hostile user would: a full disk, a device, a
// FIFO or a link as the target, a FIFO to read, runs side by side, a name at the length
// limit, a run killed while it writes. Every file is whole or not there, and never put in
// place of something that is not a file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "group/group_file.hpp"
#include "support/run_binary.hpp"
#include "support/teacher_run.hpp"
#include "support/temp_dir.hpp"
#include "teacher/commands.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;
using testing::names_in;
using testing::read_file;
using testing::run_shell;
using testing::TempDir;

using Result = testing::TeacherRun;

mode_t kind_of(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

const std::string kTeacher = Q4_TEACHER_BINARY;

// On a file system with no room left, neither a PDF nor a group file is reported written,
// and the good files of an earlier run stay as they were.
TEST(TeacherFiles, AFullDiskLeavesTheEarlierFiles) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    TempDir dir;
    fs::create_directory(dir / "fs");
    // Mounted for one shell only, and gone with it.
    const std::string mount = "mount -t tmpfs -o size=64k q4-test fs";
    if (run_shell("unshare -m sh -c '" + mount + "'", dir.path()).status != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (unshare -m, mount -t tmpfs)";
    const std::string script =
        mount + " || exit 99; " + kTeacher +
        " sheet --variant 3 --out fs/book.pdf > /dev/null && cp fs/book.pdf good.pdf && " +
        kTeacher + " groupfile --key1 1 --key2 2 --out fs/q-4.dat A > /dev/null &&"
        " cp fs/q-4.dat good.dat || exit 98; "
        "cat /dev/zero > fs/fill 2> /dev/null; " +
        kTeacher + " sheet --variant 3 --out fs/book.pdf > pdf.out 2> pdf.err; echo $? > pdf.rc; " +
        kTeacher +
        " groupfile --key1 3 --key2 4 --out fs/q-4.dat B > dat.out 2> dat.err; echo $? > dat.rc; "
        "cp fs/book.pdf now.pdf; cp fs/q-4.dat now.dat; ls -A fs > left.txt";
    const auto r = run_shell("unshare -m sh -c '" + script + "'", dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir / "pdf.rc"), "1\n");
    EXPECT_EQ(read_file(dir / "pdf.out"), "");
    const std::string full = ": No space left on device; nothing written\n";
    EXPECT_EQ(read_file(dir / "pdf.err"), "q4-teacher sheet: cannot write fs/book.pdf" + full);
    EXPECT_EQ(read_file(dir / "dat.rc"), "1\n");
    EXPECT_EQ(read_file(dir / "dat.err"), "q4-teacher groupfile: cannot write fs/q-4.dat" + full);
    EXPECT_GT(read_file(dir / "good.pdf").size(), 8192u);
    EXPECT_EQ(read_file(dir / "now.pdf"), read_file(dir / "good.pdf"));
    EXPECT_EQ(read_file(dir / "now.dat"), read_file(dir / "good.dat"));
    EXPECT_EQ(read_file(dir / "left.txt"), "book.pdf\nfill\nq-4.dat\n");
}

// A device or a FIFO named as the file to write is refused before anything is opened,
// and stays what it was. The device is a node of the test's own with /dev/null's numbers.
TEST(TeacherFiles, ADeviceOrAFifoIsNoFileToReplace) {
    TempDir dir;
    std::vector<std::string> targets = {"pipe.pdf"};
    ASSERT_EQ(::mkfifo((dir / "pipe.pdf").c_str(), 0600), 0);
    if (::geteuid() == 0 && ::mknod((dir / "null.pdf").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        targets.push_back("null.pdf");
    else
        std::cout << "[  NOTE    ] not root: only the FIFO is tried\n";
    for (const std::string& t : targets) {
        const std::string path = (dir / t).string();
        const mode_t before = kind_of(path);
        const Result g =
            testing::teacher_run({"groupfile", "--key1", "1", "--key2", "2", "--out", path, "A"});
        const Result s = testing::teacher_run({"sheet", "--variant", "1", "--out", path});
        for (const Result* r : {&g, &s}) {
            EXPECT_EQ(r->status, 2) << t;
            EXPECT_NE(r->err.find(path + " is a " +
                                  (t == "pipe.pdf" ? "FIFO (named pipe)" : "character device") +
                                  ", not a regular file"),
                      std::string::npos)
                << r->err;
            EXPECT_NE(r->err.find("; nothing written\n"), std::string::npos) << r->err;
            EXPECT_EQ(r->err.find("usage"), std::string::npos) << "a refused target is no usage error: " << r->err;
            EXPECT_EQ(r->out, "");
        }
        EXPECT_EQ(kind_of(path), before) << t;
    }
    EXPECT_EQ(names_in(dir.path()).size(), targets.size());
}

// A link named as the file to write stays a link; the file it leads to is replaced.
TEST(TeacherFiles, ALinkLeadsToTheFileThatIsReplaced) {
    TempDir dir;
    fs::create_directory(dir / "kept");
    testing::write_file(dir / "kept/q-4.dat", "old");
    testing::write_file(dir / "kept/book.pdf", "old");
    fs::create_symlink("kept/q-4.dat", dir / "q-4.dat");
    fs::create_symlink(dir / "kept/book.pdf", dir / "book.pdf");
    const Result g = testing::teacher_run(
        {"groupfile", "--key1", "5", "--key2", "6", "--out", (dir / "q-4.dat").string(), "A"});
    ASSERT_EQ(g.status, 0) << g.err;
    const Result s =
        testing::teacher_run({"sheet", "--variant", "2", "--out", (dir / "book.pdf").string()});
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_TRUE(fs::is_symlink(dir / "q-4.dat"));
    EXPECT_TRUE(fs::is_symlink(dir / "book.pdf"));
    const GroupFileContent content = load_group_file(dir / "kept/q-4.dat");
    ASSERT_TRUE(content.found) << content.fault;
    EXPECT_EQ(content.key1, 5);
    EXPECT_EQ(read_file(dir / "kept/book.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"book.pdf", "kept", "q-4.dat"}));
    EXPECT_EQ(names_in(dir / "kept"), (std::vector<std::string>{"book.pdf", "q-4.dat"}));
}

// A FIFO with no writer would hold a blocking open for ever; the timeout only stops a
// command that hangs.
TEST(TeacherFiles, AFifoIsNoGroupFileToRead) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "q-4.dat").c_str(), 0600), 0);
    for (const std::string file : {"q-4.dat", "/dev/null"}) {
        const auto r = run_shell("timeout 20 " + kTeacher + " codes " + file, dir.path());
        EXPECT_EQ(r.status, 1) << file;
        EXPECT_EQ(r.err, "q4-teacher codes: \"" + file +
                             "\": not a usable group file: not a regular file\n");
    }
}

// Runs side by side to one file: each is told the truth, and the file is the whole work
// of one of them.
TEST(TeacherFiles, RunsSideBySideEachWriteAWholeFile) {
    TempDir dir;
    const auto r =
        run_shell("for i in $(seq 1 16); do (" + kTeacher +
                      " groupfile --key1 $i --key2 $((i + 1000)) --out q-4.dat G$i > /dev/null"
                      " 2> err.$i; echo $? > rc.$i) & done; wait",
                  dir.path());
    ASSERT_EQ(r.status, 0);
    for (int i = 1; i <= 16; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(read_file(dir / ("rc." + n)), "0\n") << read_file(dir / ("err." + n));
        fs::remove(dir / ("rc." + n));
        fs::remove(dir / ("err." + n));
    }
    const GroupFileContent g = load_group_file(dir / "q-4.dat");
    ASSERT_TRUE(g.found) << g.fault;
    EXPECT_EQ(g.key2, g.key1 + 1000);
    EXPECT_EQ(g.names[0], "G" + std::to_string(g.key1));
    EXPECT_EQ(fs::file_size(dir / "q-4.dat"), 33u * 11u);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"q-4.dat", "stderr.txt"}));
}

TEST(TeacherFiles, ANameAtTheLengthLimitIsWritten) {
    TempDir dir;
    const std::string pdf = (dir / (std::string(251, 'b') + ".pdf")).string();
    const std::string dat = (dir / std::string(255, 'q')).string();
    const Result s = testing::teacher_run({"sheet", "--variant", "4", "--out", pdf});
    EXPECT_EQ(s.status, 0) << s.err;
    const Result g =
        testing::teacher_run({"groupfile", "--key1", "1", "--key2", "2", "--out", dat, "A"});
    EXPECT_EQ(g.status, 0) << g.err;
    EXPECT_EQ(names_in(dir.path()),
              (std::vector<std::string>{std::string(251, 'b') + ".pdf", std::string(255, 'q')}));
}

// The book is caught the moment its temporary file appears (inotify), frozen, and ended
// by SIGTERM: what is left is the earlier book alone.
TEST(TeacherFiles, AKilledSheetLeavesNoTemporaryFile) {
    TempDir dir;
    testing::write_file(dir / "book.pdf", "the earlier book");
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
    const std::string out = (dir / "book.pdf").string();
    std::vector<std::string> args = {kTeacher, "sheet", "--all", "--answers", "--out", out};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    ASSERT_EQ(::posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);

    bool caught = false;
    std::string temp;
    pollfd p{watch, POLLIN, 0};
    while (!caught && ::poll(&p, 1, 60000) == 1) {
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            if (e->len > 0 && std::string(e->name).rfind(".book.pdf.", 0) == 0) {
                ::kill(child, SIGSTOP);
                caught = true;
                temp = e->name;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    ::close(watch);
    EXPECT_TRUE(caught) << "no temporary file appeared";
    EXPECT_TRUE(fs::exists(dir / temp)) << temp;
    ::kill(child, SIGTERM);
    ::kill(child, SIGCONT);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"book.pdf"});
    EXPECT_EQ(read_file(dir / "book.pdf"), "the earlier book");
}

}  // namespace
}  // namespace q4
