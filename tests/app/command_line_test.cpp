#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace q4 {
namespace {

TEST(CommandLine, TheContractsForms) {
    auto cl = parse_command_line({"--script", "s.txt", "--record", "out", "--printer", "p.txt"});
    EXPECT_EQ(cl.frontend, FrontendChoice::Script);
    EXPECT_EQ(cl.script, "s.txt");
    EXPECT_EQ(cl.record, "out");
    EXPECT_EQ(cl.printer, "p.txt");

    cl = parse_command_line({});
    EXPECT_EQ(cl.frontend, FrontendChoice::Automatic);
    EXPECT_EQ(cl.printer, "q4-protocol.txt");
    EXPECT_EQ(parse_command_line({"--terminal"}).frontend, FrontendChoice::Terminal);
    EXPECT_EQ(parse_command_line({"--window"}).frontend, FrontendChoice::Window);
    EXPECT_EQ(parse_command_line({"--printer-command", "lp"}).printer_command, "lp");
    EXPECT_TRUE(parse_command_line({"--help"}).help);
    EXPECT_TRUE(parse_command_line({"--version"}).version);
}

TEST(CommandLine, RefusesWhatCannotBeMeant) {
    const std::vector<std::vector<std::string>> bad{
        {"--window", "--terminal"},
        {"--script"},
        {"--script", ""},
        {"--record"},
        {"--terminal", "--script", "s.txt"},
        {"--printer", "p.txt", "--printer-command", "lp"},
        {"--frobnicate"},
        {"s.txt"},
    };
    for (const auto& args : bad) EXPECT_THROW(parse_command_line(args), std::invalid_argument);
}

}  // namespace
}  // namespace q4
