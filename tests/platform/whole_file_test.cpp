// A file written whole or not at all: what stands at the target's name before, during
// and after, for every kind of target, and what a failed write, a second writer or an
// ending signal leaves behind.

#include "platform/whole_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/utf8.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;
using testing::names_in;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// The names in the folder that are neither of the given ones: the temporary files.
std::vector<std::string> others_in(const fs::path& folder, std::vector<std::string> known) {
    std::vector<std::string> left;
    for (const std::string& n : names_in(folder))
        if (std::find(known.begin(), known.end(), n) == known.end()) left.push_back(n);
    return left;
}

mode_t mode_of(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST(WholeFile, ANewNameOrARegularFileGetsTheBytesOnlyAtTheCommit) {
    TempDir dir;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    {
        WholeFile f(dir / "new.txt");
        ASSERT_TRUE(f.write("first ")) << f.fault().reason;
        ASSERT_TRUE(f.write("file\n"));
        EXPECT_FALSE(fs::exists(dir / "new.txt"));  // only the temporary file so far
        EXPECT_EQ(others_in(dir.path(), {}).size(), 1u);
        ASSERT_TRUE(f.commit()) << f.fault().reason;
    }
    EXPECT_EQ(read_file(dir / "new.txt"), "first file\n");
    EXPECT_EQ(mode_of(dir / "new.txt") & 07777, 0666 & ~mask);

    ::chmod((dir / "new.txt").c_str(), 0640);
    {
        WholeFile f(dir / "new.txt");
        ASSERT_TRUE(f.write("second"));
        EXPECT_EQ(read_file(dir / "new.txt"), "first file\n");
        ASSERT_TRUE(f.commit()) << f.fault().reason;
    }
    EXPECT_EQ(read_file(dir / "new.txt"), "second");
    EXPECT_EQ(mode_of(dir / "new.txt") & 07777, 0640u);  // the old file's permissions
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"new.txt"});

    // Given up without a commit: the earlier file stays, the temporary goes.
    {
        WholeFile f(dir / "new.txt");
        ASSERT_TRUE(f.write("third"));
    }
    EXPECT_EQ(read_file(dir / "new.txt"), "second");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"new.txt"});
    // And the handlers that were there before are back.
    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// A write that fails halfway (here: past the file size limit, as a full disk would) is
// never put in place, whatever the later calls.
TEST(WholeFile, AFailedWriteLeavesTheEarlierFile) {
    TempDir dir;
    write_file(dir / "book.pdf", "the good one");
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto old_xfsz = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool wrote = true, committed = true;
    FileFault fault;
    {
        WholeFile f(dir / "book.pdf");
        wrote = f.write(std::string(3000, 'a')) && f.write(std::string(3000, 'b'));
        EXPECT_FALSE(f.write("c"));
        committed = f.commit();
        fault = f.fault();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, old_xfsz);
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(committed);
    EXPECT_EQ(fault.kind, FileFault::Kind::Failed);
    EXPECT_EQ(fault.reason, "cannot write " + (dir / "book.pdf").string() + ": File too large");
    EXPECT_EQ(read_file(dir / "book.pdf"), "the good one");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"book.pdf"});
}

TEST(WholeFile, WhatIsNoRegularFileIsRefusedAndLeftAsItWas) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    write_file(dir / "plain", "x");
    struct Case {
        std::string target;
        std::string reason;
        FileFault::Kind kind;
    };
    std::vector<Case> cases = {
        {"pipe", "pipe is a FIFO (named pipe), not a regular file", FileFault::Kind::Refused},
        {"folder", "folder is a folder", FileFault::Kind::Refused},
        {"missing/a", "cannot write in the folder " + (dir / "missing").string() + ": No such file",
         FileFault::Kind::Refused},
        {"plain/a", "cannot write in the folder " + (dir / "plain").string() + ": Not a directory",
         FileFault::Kind::Refused},
    };
    // A node of its own with /dev/null's numbers: the machine's own is never at risk.
    const bool root = ::geteuid() == 0;
    if (root && ::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        cases.push_back(
            {"null", "null is a character device, not a regular file", FileFault::Kind::Refused});
    else
        std::cout << "[  NOTE    ] not root: no device node to refuse\n";
    for (const Case& c : cases) {
        const mode_t before = mode_of(dir / c.target);
        WholeFile f(dir / c.target);
        EXPECT_FALSE(f.write("bytes")) << c.target;
        EXPECT_FALSE(f.commit()) << c.target;
        EXPECT_EQ(f.fault().kind, c.kind) << c.target;
        EXPECT_NE(f.fault().reason.find(c.reason), std::string::npos) << f.fault().reason;
        EXPECT_EQ(mode_of(dir / c.target), before) << c.target;
    }
    EXPECT_EQ(others_in(dir.path(), {"folder", "null", "pipe", "plain"}),
              std::vector<std::string>{});
    EXPECT_EQ(read_file(dir / "plain"), "x");
}

// A symbolic link stays a link: the file it leads to is replaced, from beside it.
TEST(WholeFile, ALinkIsFollowedToTheFileItNames) {
    TempDir dir;
    fs::create_directories(dir / "real");
    write_file(dir / "real/q-4.dat", "old");
    fs::create_symlink("real/q-4.dat", dir / "relative");
    fs::create_symlink(dir / "real/q-4.dat", dir / "absolute");
    fs::create_symlink("relative", dir / "chain");
    fs::create_symlink("real/new.dat", dir / "dangling");
    for (const char* link : {"relative", "absolute", "chain"}) {
        WholeFile f(dir / link);
        ASSERT_TRUE(f.write(link));
        EXPECT_EQ(f.destination(), dir / "real/q-4.dat") << link;
        EXPECT_EQ(others_in(dir / "real", {"q-4.dat"}).size(), 1u) << link;
        ASSERT_TRUE(f.commit()) << f.fault().reason;
        EXPECT_TRUE(fs::is_symlink(dir / link));
        EXPECT_EQ(read_file(dir / "real/q-4.dat"), link);
    }
    {
        WholeFile f(dir / "dangling");
        ASSERT_TRUE(f.write("made"));
        ASSERT_TRUE(f.commit()) << f.fault().reason;
    }
    EXPECT_EQ(read_file(dir / "real/new.dat"), "made");
    EXPECT_EQ(names_in(dir / "real"), (std::vector<std::string>{"new.dat", "q-4.dat"}));
    EXPECT_EQ(names_in(dir.path()),
              (std::vector<std::string>{"absolute", "chain", "dangling", "real", "relative"}));

    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    WholeFile loop(dir / "loop-a");
    EXPECT_FALSE(loop.commit());
    EXPECT_NE(loop.fault().reason.find("too many symbolic links"), std::string::npos)
        << loop.fault().reason;
}

TEST(WholeFile, TwoWritersOfOneNameEachGetTheirOwnTemporary) {
    TempDir dir;
    WholeFile a(dir / "q-4.dat");
    WholeFile b(dir / "q-4.dat");
    ASSERT_TRUE(a.write("from a"));
    ASSERT_TRUE(b.write("from b"));
    EXPECT_EQ(others_in(dir.path(), {}).size(), 2u);
    ASSERT_TRUE(a.commit()) << a.fault().reason;
    EXPECT_EQ(read_file(dir / "q-4.dat"), "from a");
    ASSERT_TRUE(b.commit()) << b.fault().reason;
    EXPECT_EQ(read_file(dir / "q-4.dat"), "from b");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"q-4.dat"});
}

// A name as long as the folder allows still gets a temporary name that fits, and a
// shortened one that stays UTF-8.
TEST(WholeFile, ANameAtTheLengthLimitCanBeWritten) {
    TempDir dir;
    std::string cyrillic;
    for (int i = 0; i < 125; ++i) cyrillic += "Ж";  // 250 bytes
    for (const std::string& name : {std::string(255, 'a'), cyrillic + ".pdf"}) {
        WholeFile f(dir / name);
        ASSERT_TRUE(f.write("x")) << f.fault().reason;
        const std::vector<std::string> temp = others_in(dir.path(), {});
        ASSERT_EQ(temp.size(), 1u);
        EXPECT_LE(temp[0].size(), 255u);
        EXPECT_TRUE(utf8_valid(temp[0])) << temp[0];
        ASSERT_TRUE(f.commit()) << f.fault().reason;
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{name});
        fs::remove(dir / name);
    }
}

// In a child process: a file written halfway, then the signal. A caught signal removes
// the temporary and still ends the process by that signal; an ignored one stays ignored.
TEST(WholeFile, AnEndingSignalTakesTheTemporaryWithIt) {
    struct Case {
        int sig;
        bool ignored;
    };
    for (const Case c : {Case{SIGTERM, false}, Case{SIGINT, false}, Case{SIGHUP, false},
                         Case{SIGHUP, true}, Case{SIGQUIT, false}, Case{SIGUSR1, false},
                         Case{SIGALRM, false}}) {
        TempDir dir;
        write_file(dir / "book.pdf", "old");
        int ready[2], go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT would leave a core file
            if (c.ignored) ::signal(c.sig, SIG_IGN);
            WholeFile f(dir / "book.pdf");
            const bool wrote = f.write("new");
            const char b = wrote ? 1 : 0;
            if (::write(ready[1], &b, 1) != 1) ::_exit(90);
            char g = 0;
            if (::read(go[0], &g, 1) != 1) ::_exit(91);  // the signal comes before the byte
            ::_exit(f.commit() ? 0 : 92);
        }
        char b = 0;
        ASSERT_EQ(::read(ready[0], &b, 1), 1);
        ASSERT_EQ(b, 1);
        EXPECT_EQ(others_in(dir.path(), {"book.pdf"}).size(), 1u);
        // Pending before the byte arrives, the signal is taken before the read returns.
        ::kill(child, c.sig);
        const char g = 1;
        ASSERT_EQ(::write(go[1], &g, 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
        if (c.ignored) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            EXPECT_EQ(read_file(dir / "book.pdf"), "new");
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig)
                << c.sig << ": status " << status;
            EXPECT_EQ(read_file(dir / "book.pdf"), "old");
        }
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"book.pdf"}) << c.sig;
    }
}

// A limit on the size of files (ulimit -f) answers a write past it with SIGXFSZ, which
// ends the process by default: the write must fail as a full disk does, the earlier file
// stay, and no temporary be left.
TEST(WholeFile, AWritePastTheFileSizeLimitFailsAndLeavesTheEarlierFile) {
    TempDir dir;
    write_file(dir / "book.pdf", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit small{1000, 1000};
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(90);
        WholeFile f(dir / "book.pdf");
        const bool wrote = f.write(std::string(5000, 'x'));
        ::_exit(!wrote && !f.commit() && f.fault().kind == FileFault::Kind::Failed ? 0 : 91);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                : "status " + std::to_string(WEXITSTATUS(status)));
    EXPECT_EQ(read_file(dir / "book.pdf"), "old");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"book.pdf"});
}

// Root replacing a file of another user makes the new file root's: the set-user-ID and
// set-group-ID bits of the old file must not come with the permissions, or a file the
// user could write becomes a set-user-ID file of root's.
TEST(WholeFile, ASetUserIdFileOfAnotherUserDoesNotBecomeRootsSetUserIdFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
    TempDir dir;
    const fs::path target = dir / "q-4.dat";
    write_file(target, "old");
    ASSERT_EQ(::chown(target.c_str(), 1000, 1000), 0);
    ASSERT_EQ(::chmod(target.c_str(), 06755), 0);  // after chown, which clears the bits
    WholeFile f(target);
    ASSERT_TRUE(f.write("new")) << f.fault().reason;
    ASSERT_TRUE(f.commit()) << f.fault().reason;
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    const bool owner_kept = st.st_uid == 1000 && st.st_gid == 1000;
    EXPECT_TRUE(owner_kept || (st.st_mode & (S_ISUID | S_ISGID)) == 0)
        << "mode " << std::oct << (st.st_mode & 07777) << std::dec << ", owner " << st.st_uid;
}

}  // namespace
}  // namespace q4
