// Whole runs of the q4 binary: no loss of the protocol or the recording passes for an
// ordinary end, and the user's errors are told apart from the program's own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/protocol_text.hpp"
#include "support/run_binary.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

using testing::read_file;
using testing::run_shell;

const std::string kHeader = testing::protocol_head(7);

class ExitStatus : public ::testing::Test {
protected:
    ExitStatus() {
        // Printing on; at the first printer panel ENTER ("ready"), at the second "n".
        testing::write_file(dir_ / "print.txt", "\n7\ny\n\n\nn\n");
        testing::write_file(dir_ / "long.txt", "\ns\n\n0\ns\n\nc\n07\ny\n\n");
    }
    testing::BinaryRun q4(const std::string& args) {
        return run_shell(std::string(Q4_BINARY) + " " + args, dir_.path());
    }
    std::string last_line(const std::string& file) const {
        std::string text = read_file(dir_ / file);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text.substr(text.rfind('\n') + 1);
    }

    testing::TempDir dir_;
};

TEST_F(ExitStatus, BadArgumentsAreTheUsersErrors) {
    testing::write_file(dir_ / "a-file", "x");
    struct Case {
        const char* args;
        const char* message;
    };
    for (const Case& c : {
             Case{"--script print.txt --record /proc/nope",
                  "q4: --record: cannot create the record folder /proc/nope: "},
             Case{"--script print.txt --record a-file",
                  "q4: --record: cannot create the record folder a-file: "},
             Case{"--script a-file/missing.txt", "q4: cannot read the script a-file/missing.txt"},
             Case{"--script print.txt --frobnicate", "q4: unknown argument: --frobnicate"},
         }) {
        const auto r = q4(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.args << ": " << r.err;
    }
}

TEST_F(ExitStatus, HelpAndVersionCheckTheirOutput) {
    for (const char* args : {"--help > /dev/full", "--version > /dev/full"}) {
        const auto r = q4(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(r.err, "q4: write error: No space left on device\n") << args;
    }
    EXPECT_EQ(q4("--version > out.txt").status, 0);
    EXPECT_EQ(read_file(dir_ / "out.txt"), std::string("q4 ") + Q4_VERSION + "\n");
}

TEST_F(ExitStatus, AProtocolThatCannotBeWrittenIsNoOrdinaryEnd) {
    const auto r = q4("--script print.txt --printer /dev/full --record rec");
    EXPECT_EQ(r.status, 74);
    EXPECT_EQ(r.err, "q4: the protocol misses the block \"Вариант  7.\": No space left on device\n");
    EXPECT_EQ(last_line("rec/events.txt"), "end 74");
}

// A file system of a few kilobytes of its own, mounted for one shell only.
class SmallFileSystem : public ExitStatus {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
        if (run_shell("unshare -m sh -c 'mount -t tmpfs -o size=16k q4-test " +
                          dir_.path().string() + "'",
                      dir_.path())
                .status != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here (unshare -m, mount -t tmpfs)";
        std::filesystem::create_directories(dir_ / "fs");
    }
    // The commands run with the small file system mounted on fs/.
    testing::BinaryRun in_small_fs(const std::string& size, const std::string& commands) {
        return run_shell("unshare -m sh -c 'mount -t tmpfs -o size=" + size + " q4-test fs && " +
                             commands + "'",
                         dir_.path());
    }
};

TEST_F(SmallFileSystem, ARecordingThatFillsTheDiskEndsTheRunAndSaysWhere) {
    const std::string q4 = Q4_BINARY;
    const auto r = in_small_fs("16k", q4 + " --script long.txt --record fs/rec; s=$?; " +
                                          "cp fs/rec/events.txt events.txt; exit $s");
    EXPECT_EQ(r.status, 74);
    EXPECT_EQ(r.err.rfind("q4: the recording stopped: cannot write fs/rec/", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(": No space left on device\n"), std::string::npos) << r.err;
    EXPECT_EQ(last_line("events.txt"), "end 74");
}

TEST_F(SmallFileSystem, AProtocolBlockThatDoesNotFitIsCutOffAndWrittenWholeLater) {
    const std::string q4 = Q4_BINARY;
    testing::write_file(dir_ / "ready.txt", "\n7\ny\n\nn\n");  // n: at the body choice
    // The protocol file ends 6 bytes short of a full page, and the rest of the disk is
    // taken: the header gets partly through before the disk is full.
    const auto r = in_small_fs(
        "8k", "head -c 4090 /dev/zero | tr \"\\0\" x > fs/p.txt; cp fs/p.txt before.txt; "
              "cat /dev/zero > fs/fill 2>/dev/null; " +
                  q4 + " --script print.txt --printer fs/p.txt; echo $? > full.rc; " +
                  "cp fs/p.txt full.txt; rm fs/fill; SOURCE_DATE_EPOCH=1798200000 " + q4 +
                  " --script ready.txt --printer fs/p.txt; echo $? > free.rc; "
                  "cp fs/p.txt free.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir_ / "full.rc"), "74\n");
    EXPECT_EQ(read_file(dir_ / "full.txt"), read_file(dir_ / "before.txt"));
    EXPECT_EQ(read_file(dir_ / "free.rc"), "0\n");
    EXPECT_EQ(read_file(dir_ / "free.txt"), read_file(dir_ / "before.txt") + kHeader + testing::kEndLeft);
    EXPECT_NE(r.err.find("q4: the protocol misses the block \"Вариант  7.\": No space left on "
                         "device\n"),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace q4
