// The help of both programs as a user meets it: on standard output with status 0 when
// asked for, on standard error with status 2 after a wrong command line.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/command_line.hpp"
#include "support/run_binary.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

using testing::read_file;
using testing::run_shell;

TEST(Help, BothProgramsKeepHelpAndErrorsApart) {
    testing::TempDir dir;
    const std::string q4 = Q4_BINARY, teacher = Q4_TEACHER_BINARY;
    struct Case {
        std::string command;
        int status;
        std::string out_starts, err_holds;  // err_holds empty: nothing on standard error
    };
    for (const Case& c : {
             Case{q4 + " --help", 0, "usage: q4 [--window", ""},
             Case{q4 + " -h", 0, "usage: q4 [--window", ""},
             Case{q4 + " --frobnicate", 2, "", "q4: unknown argument: --frobnicate\nusage: q4 "},
             Case{q4 + " --record", 2, "", "q4: --record needs a value\nusage: q4 "},
             Case{teacher + " --help", 0, "usage:\n  q4-teacher variants --json\n", ""},
             Case{teacher + " answers --help", 0, "usage: q4-teacher answers [--variant N]\n", ""},
             Case{teacher + " --frobnicate", 2, "", "\nusage:\n  q4-teacher variants"},
             Case{teacher + " answers --frobnicate", 2, "", "\nusage:\n  q4-teacher variants"},
             Case{teacher, 2, "", "usage:\n  q4-teacher variants"},
         }) {
        const auto r = run_shell(c.command + " > out.txt", dir.path());
        const std::string out = read_file(dir / "out.txt");
        EXPECT_EQ(r.status, c.status) << c.command;
        if (c.out_starts.empty())
            EXPECT_EQ(out, "") << c.command;
        else
            EXPECT_EQ(out.rfind(c.out_starts, 0), 0u) << c.command << ":\n" << out;
        if (c.err_holds.empty())
            EXPECT_EQ(r.err, "") << c.command;
        else
            EXPECT_NE(r.err.find(c.err_holds), std::string::npos) << c.command << ":\n" << r.err;
    }
}

TEST(Help, EveryOptionOfQ4HasALineOfItsOwn) {
    std::istringstream in(usage_text());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.rfind("usage: q4 ", 0), 0u);
    std::string options;
    while (std::getline(in, line)) {
        EXPECT_LE(line.size(), 80u) << line;
        if (line.rfind("  -", 0) != 0) continue;
        const std::size_t gap = line.find("  ", 2);
        ASSERT_NE(gap, std::string::npos) << line;
        EXPECT_NE(line.find_first_not_of(' ', gap), std::string::npos) << line;
        options += line.substr(2, gap - 2) + "|";
    }
    EXPECT_EQ(options,
              "--window|--terminal|--script FILE|--record DIR|--printer PATH|"
              "--printer-command CMD|--practice|--verbose|--book FILE|--student NAME|--journal FILE|-h, --help|--version|");
    // Each option the help names is one the command line takes.
    EXPECT_NO_THROW(parse_command_line({"--window", "--record", "r", "--printer", "p"}));
    EXPECT_NO_THROW(parse_command_line(
        {"--terminal", "--printer-command", "lp", "--verbose", "--journal", "j"}));
    EXPECT_NO_THROW(parse_command_line({"--script", "s", "-h", "--help", "--version"}));
}

}  // namespace
}  // namespace q4
