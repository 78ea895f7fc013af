#include "printer/command_printer.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>

#include "support/scripted_run.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;

class CommandPrinterTest : public ::testing::Test {
protected:
    testing::TempDir dir_;
};

TEST(CommandWords, SplitOnBlanksWithoutQuoting) {
    EXPECT_EQ(split_command("  lp  -d  office "), (std::vector<std::string>{"lp", "-d", "office"}));
    EXPECT_EQ(split_command("lp \"a b\""), (std::vector<std::string>{"lp", "\"a", "b\""}));
    EXPECT_TRUE(split_command(" \t ").empty());
}

TEST_F(CommandPrinterTest, TheCommandReceivesTheProtocolAndNoShellSeesIt) {
    const fs::path out = dir_ / "out.txt";
    const fs::path odd = dir_ / ">redirect;$HOME";
    {
        CommandPrinter p("tee " + out.string() + " " + odd.string());
        EXPECT_EQ(p.status(), PrinterState::Ready);
        p.write("    Вариант  7.\n");
        p.write("строка\n");
        p.flush();
    }  // the command sees the end of its input and is waited for
    EXPECT_EQ(testing::read_file(out), "    Вариант  7.\nстрока\n");
    // The shell characters reached tee as part of a file name.
    EXPECT_EQ(testing::read_file(odd), "    Вариант  7.\nстрока\n");
}

TEST_F(CommandPrinterTest, AMissingProgramIsAPrinterNotConnected) {
    CommandPrinter missing("q4-no-such-printing-program --x");
    EXPECT_EQ(missing.status(), PrinterState::NotConnected);
    missing.write("lost\n");  // harmless
    CommandPrinter empty("   ");
    EXPECT_EQ(empty.status(), PrinterState::NotConnected);
}

TEST_F(CommandPrinterTest, ACommandThatQuitsEarlyDoesNotEndTheRun) {
    CommandPrinter p("true");
    EXPECT_EQ(p.status(), PrinterState::Ready);
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 4; ++i) p.write(block);  // the reader is gone: no SIGPIPE
    EXPECT_EQ(p.status(), PrinterState::Ready);                    // started again for the next block
}

}  // namespace
}  // namespace q4

namespace q4 {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "    Вариант  7.\n    Печать результатов. \n\n";

class DyingCommand : public ::testing::Test {
protected:
    // A shell script in the test's folder, run as "sh FILE".
    std::string script(const std::string& body) {
        const fs::path file = dir_ / "printer.sh";
        testing::write_file(file, body);
        return "sh " + file.string();
    }
    std::string out() const { return testing::read_file(dir_ / "out.txt"); }

    testing::TempDir dir_;
};

TEST_F(DyingCommand, ACommandThatDiesOnABlockIsAFaultAndTheNextRunPrintsItWhole) {
    // The first run reads one line and quits; the runs after it print everything.
    const std::string mark = (dir_ / "mark").string();
    CommandPrinter printer(script("if [ -e " + mark + " ]; then cat >> " +
                                  (dir_ / "out.txt").string() + "; else touch " + mark +
                                  "; read -r line; fi\n"));
    // The last "n" leaves at the body choice.
    testing::ScriptedRun r({"", "7", "y", "", "", "n"}, "/nonexistent/q-4.dat", &printer);
    EXPECT_EQ(r.finish(), 0);
    ASSERT_EQ(r.frames(), 6);
    EXPECT_TRUE(testing::text_at(r.frame(5), 21, 9, "команда печати прекратила работу.", 0x3F));
    EXPECT_EQ(printer.finish(), "");
    EXPECT_EQ(out(), kHeader);
}

TEST_F(DyingCommand, ARunThatEndsBetweenBlocksIsToldAndItsBlocksGoToTheNextRun) {
    for (const bool student_retries : {true, false}) {
        const fs::path pid_file = dir_ / "pid";
        fs::remove(pid_file);
        fs::remove(dir_ / "out.txt");
        const std::string command =
            script("echo $$ > " + pid_file.string() + "; exec cat >> " +
                   (dir_ / "out.txt").string() + "\n");
        CommandPrinter p(command);
        ASSERT_EQ(p.status(), PrinterState::Ready);
        p.begin_block();
        p.write("    Вариант  7.\n");
        p.flush();  // cat has read it, so the pid is written
        ASSERT_EQ(p.fault(), 0);
        const pid_t pid = std::stoi(testing::read_file(pid_file));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        siginfo_t info{};
        waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);  // dead, not reaped

        ASSERT_EQ(p.status(), PrinterState::Ready);  // a new run is ready
        p.begin_block();
        EXPECT_EQ(p.fault(), EPIPE) << "the end of the first run is a fault of the next block";
        p.cut_block();
        if (!student_retries) {
            EXPECT_EQ(p.finish(),
                      "q4: the printing command \"" + command +
                          "\" ended before the end of the protocol; these blocks of the "
                          "protocol may not have been printed: \"Вариант  7.\"");
            continue;
        }
        ASSERT_EQ(p.status(), PrinterState::Ready);
        p.begin_block();
        EXPECT_EQ(p.fault(), 0);
        p.write("Группа:  ТМ-11\n");
        p.flush();
        EXPECT_EQ(p.fault(), 0);
        EXPECT_EQ(p.finish(), "");
        // The killed run had printed the first block; the new one got the protocol whole.
        EXPECT_EQ(out(), "    Вариант  7.\n    Вариант  7.\nГруппа:  ТМ-11\n");
    }
}

TEST_F(DyingCommand, ACommandThatFailsAtTheEndNamesTheBlocksItWasGiven) {
    const std::string command = script("cat > /dev/null; exit 3\n");
    CommandPrinter p(command);
    ASSERT_EQ(p.status(), PrinterState::Ready);
    for (const char* block : {"\n  Вариант  7.\n", "Группа:  ТМ-11\nКод\n"}) {
        p.begin_block();
        p.write(block);
        p.flush();
        EXPECT_EQ(p.fault(), 0);
    }
    EXPECT_EQ(p.finish(), "q4: the printing command \"" + command +
                              "\" ended with status 3; these blocks of the protocol may not "
                              "have been printed: \"Вариант  7.\", \"Группа:  ТМ-11\"");
    EXPECT_EQ(p.finish(), "");  // told once
}

}  // namespace
}  // namespace q4
