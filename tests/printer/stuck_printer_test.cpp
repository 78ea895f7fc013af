// Whole runs of the q4 binary with a printer or a group file that could hold the run: a
// FIFO nobody reads, a printing command that never reads, one that cannot be started.
// Every run ends by itself; the outer timeout only keeps a hang from stalling the tests.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/run_binary.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

class StuckPrinter : public ::testing::Test {
protected:
    StuckPrinter() {
        // Printing on; at the first printer panel ENTER ("ready"), at the second "n".
        testing::write_file(dir_ / "print.txt", "\n7\ny\n\n\nn\n");
    }
    testing::BinaryRun q4(const std::string& args) {
        // A hang shows as status 137.
        return testing::run_shell("timeout -s KILL 300 " + std::string(Q4_BINARY) + " " + args,
                                  dir_.path());
    }

    testing::TempDir dir_;
};

TEST_F(StuckPrinter, AFifoAsTheGroupFileIsNoGroupFile) {
    ASSERT_EQ(::mkfifo((dir_ / "q-4.dat").c_str(), 0644), 0);
    const auto r = q4("--script print.txt --printer p.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST_F(StuckPrinter, AFifoWithoutAReaderIsAPrinterNotOnLine) {
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0644), 0);
    const auto r = q4("--script print.txt --printer pipe --record rec");
    // The student left there: the block that waited is missing.
    EXPECT_EQ(r.status, 74) << r.err;
    EXPECT_EQ(r.err, "q4: the protocol misses the block \"Вариант  7.\": the printer is not on line\n");
    // The two printer panels of the script are both "not on line".
    const std::string first = testing::read_file(dir_ / "rec" / "0005.txt");
    const std::string second = testing::read_file(dir_ / "rec" / "0006.txt");
    for (const std::string& frame : {first, second})
        EXPECT_NE(frame.find("Клавиша \"ON LINE\" на панели принтера"), std::string::npos)
            << frame;
}

TEST_F(StuckPrinter, ACommandThatNeverReadsIsStoppedAndItsBlocksNamed) {
    const auto r = q4("--script print.txt --printer-command 'sleep 100000'");
    EXPECT_EQ(r.status, 74) << r.err;
    EXPECT_EQ(r.err,
              "q4: the printing command \"sleep 100000\" did not read the protocol within 5 "
              "seconds of its end and was stopped; these blocks of the protocol may not have "
              "been printed: \"Вариант  7.\", \"Конец работы: ученик вышел из программы.\"\n");
}

TEST_F(StuckPrinter, ACommandThatCannotBeStartedIsNamedWithTheReason) {
    const auto r = q4("--script print.txt --printer-command /nonexistent");
    // The student left at "not connected": the block that waited is missing.
    EXPECT_EQ(r.status, 74) << r.err;
    EXPECT_EQ(r.err,
              "q4: the printing command \"/nonexistent\" cannot be started: No such file or "
              "directory; the printer shows as not connected\n"
              "q4: the protocol misses the block \"Вариант  7.\": the printer is not connected\n");
}

}  // namespace
}  // namespace q4
