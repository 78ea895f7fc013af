#include "printer/command_printer.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "support/protocol_text.hpp"
#include "support/scripted_run.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;

class CommandPrinterTest : public ::testing::Test {
protected:
    testing::TempDir dir_;
};

// The process ends within a few seconds (gone, or a zombie left to be reaped).
bool ends_soon(pid_t pid) {
    const fs::path stat = "/proc/" + std::to_string(pid) + "/stat";
    for (int tries = 0; tries < 500; ++tries) {
        const std::string state = testing::read_file(stat);
        if (state.empty() || state.find(") Z ") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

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

TEST_F(CommandPrinterTest, AProgramThatCannotBeStartedIsNamedWithTheReason) {
    const fs::path plain = dir_ / "not-executable";
    testing::write_file(plain, "#!/bin/sh\n");
    struct Case {
        std::string command;
        std::string problem;  // empty: it can be started
    };
    const std::string tail = "; the printer shows as not connected";
    for (const Case& c :
         {Case{"/nonexistent", "q4: the printing command \"/nonexistent\" cannot be started: "
                               "No such file or directory" + tail},
          Case{plain.string() + " -x", "q4: the printing command \"" + plain.string() +
                                           " -x\" cannot be started: Permission denied" + tail},
          Case{dir_.path().string(), "q4: the printing command \"" + dir_.path().string() +
                                         "\" cannot be started: Permission denied" + tail},
          Case{"q4-no-such-printing-program", "q4: the printing command "
                                              "\"q4-no-such-printing-program\" cannot be "
                                              "started: No such file or directory" + tail},
          Case{"   ", "q4: the printing command has no words"},
          Case{"sh -c true", ""}, Case{"/bin/sh", ""}}) {
        CommandPrinter p(c.command);
        EXPECT_EQ(p.start_problem(), c.problem) << c.command;
        // What the check says is what starting it finds.
        EXPECT_EQ(p.status(),
                  c.problem.empty() ? PrinterState::Ready : PrinterState::NotConnected)
            << c.command;
    }
}

// Commands that hold on to the protocol: one that never reads, one that reads it all but
// never ends. Each starts a child of its own, which has to go with it.
TEST_F(CommandPrinterTest, ACommandThatHoldsOnIsStoppedWithItsChildrenAfterABound) {
    struct Case {
        const char* body;
        const char* why;
    };
    for (const Case& c : {Case{"sleep 100000", "did not read the protocol within 5 seconds "
                                               "of its end and was stopped"},
                          Case{"cat > /dev/null; sleep 100000",
                               "did not end within 5 seconds of the end of the protocol and "
                               "was stopped"}}) {
        const fs::path child = dir_ / "child";
        fs::remove(child);
        testing::write_file(dir_ / "printer.sh", "sleep 100000 & echo $! > " + child.string() +
                                                     "\n" + c.body + "\n");
        const std::string command = "sh " + (dir_ / "printer.sh").string();
        CommandPrinter p(command);
        ASSERT_EQ(p.status(), PrinterState::Ready);
        p.begin_block();
        p.write("    Вариант  7.\n");
        p.flush();  // a slow reader is not waited for at a block
        EXPECT_EQ(p.fault(), 0);
        EXPECT_EQ(p.finish(), "q4: the printing command \"" + command + "\" " + c.why +
                                  "; these blocks of the protocol may not have been printed: "
                                  "\"Вариант  7.\"")
            << c.body;
        // The child it started is gone too.
        EXPECT_TRUE(ends_soon(std::stoi(testing::read_file(child)))) << c.body;
    }
}

TEST_F(CommandPrinterTest, ABlockThatTheCommandNeverTakesFails) {
    CommandPrinter p("sleep 100000");
    ASSERT_EQ(p.status(), PrinterState::Ready);
    p.begin_block();
    p.write(std::string(16 << 20, 'x'));  // far more than the socket holds
    EXPECT_EQ(p.fault(), ETIMEDOUT);
    p.cut_block();  // the run that got part of it is stopped
    EXPECT_EQ(p.finish(), "");
}

TEST_F(CommandPrinterTest, ACommandThatQuitsEarlyDoesNotEndTheRun) {
    CommandPrinter p("true");
    EXPECT_EQ(p.status(), PrinterState::Ready);
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 4; ++i) p.write(block);  // the reader is gone: no SIGPIPE
    EXPECT_EQ(p.status(), PrinterState::Ready);  // started again for the next block
}

}  // namespace
}  // namespace q4

namespace q4 {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = testing::protocol_head(7);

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
    const testing::ScreenTest fault = testing::shows(21, 9, "команда печати прекратила работу.");
    ASSERT_TRUE(testing::screens_from(r, testing::asks_printer_on, {fault, testing::asks_bodies}));
    EXPECT_TRUE(testing::text_at(r.frame(testing::find_frame(r, fault)), 21, 9,
                                 "команда печати прекратила работу.", 0x3F));
    EXPECT_EQ(printer.finish(), "");
    EXPECT_EQ(out(), kHeader + testing::kEndLeft);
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

// A parent that ignores SIGCHLD hands that on through exec: the kernel then reaps the
// command itself, and its exit status is lost. A failed command must still be told.
TEST_F(DyingCommand, AFailureAtTheEndIsToldWhenSigchldWasIgnoredByTheParent) {
    struct sigaction before {};
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ASSERT_EQ(sigaction(SIGCHLD, &ignore, &before), 0);
    std::string told;
    {
        CommandPrinter p(script("cat > /dev/null; exit 3\n"));
        ASSERT_EQ(p.status(), PrinterState::Ready);
        p.begin_block();
        p.write("\n  Вариант  7.\n");
        p.flush();
        EXPECT_EQ(p.fault(), 0);
        told = p.finish();
    }
    sigaction(SIGCHLD, &before, nullptr);
    EXPECT_NE(told.find("\"Вариант  7.\""), std::string::npos)
        << "a command that ended with status 3 passed for a good one: \"" << told << "\"";
}

}  // namespace
}  // namespace q4
