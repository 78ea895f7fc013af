#include "printer/command_printer.hpp"

#include <gtest/gtest.h>

#include <filesystem>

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
        EXPECT_EQ(p.status(), 1);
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
    EXPECT_EQ(missing.status(), -1);
    missing.write("lost\n");  // harmless
    CommandPrinter empty("   ");
    EXPECT_EQ(empty.status(), -1);
}

TEST_F(CommandPrinterTest, ACommandThatQuitsEarlyDoesNotEndTheRun) {
    CommandPrinter p("true");
    EXPECT_EQ(p.status(), 1);
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 4; ++i) p.write(block);  // the reader is gone: no SIGPIPE
    EXPECT_EQ(p.status(), 1);                    // started again for the next block
}

}  // namespace
}  // namespace q4
