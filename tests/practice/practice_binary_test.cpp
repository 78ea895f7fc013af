// The practice mode from the command line: "--practice" is taken with every front end,
// and a run of the q4 binary with it marks its protocol and leaves the group file alone.

#include <gtest/gtest.h>

#include "app/command_line.hpp"
#include "group/group_file.hpp"
#include "practice/practice_mode.hpp"
#include "support/run_binary.hpp"

namespace q4::testing {
namespace {

TEST(PracticeCommandLine, TheFlagWithAnyFrontEnd) {
    EXPECT_FALSE(parse_command_line({}).practice);
    EXPECT_TRUE(parse_command_line({"--practice"}).practice);
    const CommandLine cl = parse_command_line({"--script", "s.txt", "--practice", "--record", "out"});
    EXPECT_TRUE(cl.practice);
    EXPECT_EQ(cl.frontend, FrontendChoice::Script);
    EXPECT_EQ(cl.record, "out");
    EXPECT_NE(usage_text().find("--practice"), std::string::npos);
}

// Title, variant 1, printing and its ENTER, then "n" at the first body offer. With the
// group file there an exam run would take the "y" as the group and print nothing; the
// practice run asks no group, so the protocol is on and says first what run it is.
TEST(PracticeCommandLine, TheBinaryMarksItsProtocolAndAsksNoGroup) {
    TempDir dir;
    write_file(dir / "q-4.dat", encode_group_file(1, 2, {"ТМ-11"}));
    write_file(dir / "s.txt", "\n1\ny\n\nn\n");
    const BinaryRun r = run_shell(std::string(Q4_BINARY) +
                                      " --practice --script s.txt --record out --printer p.txt",
                                  dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string protocol = read_file(dir / "p.txt");
    EXPECT_TRUE(protocol.starts_with(std::string(kPracticeProtocolHead) + "\n    Вариант  1.\n"))
        << protocol;
    EXPECT_NE(read_file(dir / "out" / "0001.txt").find("Тренировка"), std::string::npos);
}

}  // namespace
}  // namespace q4::testing
