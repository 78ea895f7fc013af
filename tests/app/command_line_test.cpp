#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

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
    EXPECT_TRUE(parse_command_line({"--window", "--verbose"}).verbose);
    EXPECT_FALSE(parse_command_line({"--window"}).verbose);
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
        // An option where a value should be: the value was forgotten, and the option
        // would be lost (a folder named "--practice" made, the run not a practice one).
        {"--script", "s.txt", "--record", "--practice"},
        {"--printer", "--terminal"},
    };
    for (const auto& args : bad) EXPECT_THROW(parse_command_line(args), std::invalid_argument);
}

TEST(CommandLine, AnOptionAsAValueIsRefusedAndAFileOfItsNameCanStillBeNamed) {
    try {
        parse_command_line({"--script", "s.txt", "--record", "--printer", "p.txt"});
        ADD_FAILURE() << "--printer taken as the record folder";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()),
                  "--record needs a value (--printer is an option; ./--printer names a file of "
                  "that name)");
    }
    EXPECT_EQ(parse_command_line({"--script", "s.txt", "--record", "./--printer"}).record,
              "./--printer");
    // What only looks like an option is a value as before.
    EXPECT_EQ(parse_command_line({"--script", "-", "--printer", "--p.txt"}).printer, "--p.txt");
}

TEST(CommandLine, RefusesAnOptionWithAValueGivenTwice) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--record", "a", "--record", "b"}, "--record is given more than once"},
        {{"--record", "a", "--record", "a"}, "--record is given more than once"},
        {{"--script", "s", "--printer", "p", "--script", "t"}, "--script is given more than once"},
        {{"--printer", "p", "--printer", "q"}, "--printer is given more than once"},
        {{"--printer-command", "lp", "--printer-command", "lpr"},
         "--printer-command is given more than once"},
    };
    for (const Case& c : cases) {
        try {
            parse_command_line(c.args);
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A flag said twice means the same: nothing is lost.
    EXPECT_TRUE(parse_command_line({"--practice", "--practice"}).practice);
    EXPECT_EQ(parse_command_line({"--terminal", "--terminal"}).frontend, FrontendChoice::Terminal);
}

}  // namespace
}  // namespace q4
