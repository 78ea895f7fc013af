#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "group/group_file.hpp"
#include "support/teacher_run.hpp"
#include "support/temp_dir.hpp"
#include "teacher/command_help.hpp"
#include "teacher/command_table.hpp"
#include "teacher/commands.hpp"

namespace q4 {
namespace {

using Result = testing::TeacherRun;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// An option or argument line: two blanks, the option, at least two blanks, and what it
// does, all on this one line.
bool explains_itself(const std::string& line) {
    if (line.rfind("  ", 0) != 0) return true;
    const std::size_t gap = line.find("  ", 2);
    return gap != std::string::npos && line.find_first_not_of(' ', gap) != std::string::npos;
}

TEST(TeacherHelp, TheProgramsHelpNamesEveryCommandOnItsOwnLine) {
    const Result r = testing::teacher_run({"--help"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("usage:\n  q4-teacher ", 0), 0u) << r.out;
    EXPECT_EQ(testing::teacher_run({"-h"}).out, r.out);
    const std::vector<std::string> lines = lines_of(r.out);
    for (const TeacherCommand& c : teacher_commands()) {
        const std::string usage = "  q4-teacher " + std::string(c.name) + " " + std::string(c.usage);
        EXPECT_NE(std::find(lines.begin(), lines.end(), usage), lines.end()) << usage;
        const std::string summary = "  " + std::string(c.name) + "  ";
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&](const std::string& l) { return l.rfind(summary, 0) == 0; });
        ASSERT_NE(it, lines.end()) << c.name << " has no line under commands:\n" << r.out;
        EXPECT_TRUE(explains_itself(*it)) << *it;
        EXPECT_LE(it->size(), 80u) << *it;
    }
    EXPECT_NE(r.out.find("\n  -h, --help     "), std::string::npos);
    EXPECT_NE(r.out.find("\n  --version      "), std::string::npos);
    const Result v = testing::teacher_run({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, std::string("q4-teacher ") + Q4_VERSION + "\n");
}

TEST(TeacherHelp, EachCommandsHelpGivesItsUsageAndAnArgumentALine) {
    for (const TeacherCommand& c : teacher_commands()) {
        const std::string name(c.name);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{name, "--help"}, {name, "-h"}, {name, "--variant", "3", "--help"}}) {
            const Result r = testing::teacher_run(args);
            EXPECT_EQ(r.status, 0) << name;
            EXPECT_EQ(r.err, "") << name;
            EXPECT_EQ(r.out, command_help(name)) << name;
        }
        const std::string help = command_help(name);
        EXPECT_EQ(help.rfind("usage: q4-teacher " + name + " " + std::string(c.usage) + "\n", 0), 0u)
            << help;
        const std::vector<std::string> lines = lines_of(help);
        ASSERT_GE(lines.size(), 4u) << help;
        EXPECT_FALSE(lines[1].empty()) << name << ": no line says what it does";
        // The usage line is as long as the command's arguments; the rest fits 80 columns.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_TRUE(explains_itself(lines[i])) << name << ": " << lines[i];
            EXPECT_LE(lines[i].size(), 80u) << name << ": " << lines[i];
        }
        EXPECT_EQ(lines.back(), "  -h, --help     this help");
    }
    EXPECT_EQ(command_help("frobnicate"), "");
}

TEST(TeacherHelp, AWrongCommandLineGetsTheUsageOnStandardError) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"}, {"--help", "answers"}, {"--version", "1"},
        {"answers", "--frobnicate"}, {"codes"}, {"groupfile", "--key1"},
    };
    for (const auto& args : bad) {
        const Result r = testing::teacher_run(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_NE(r.err.find("usage:\n  q4-teacher "), std::string::npos) << r.err;
    }
}

TEST(TeacherHelp, AfterTheEndOfTheOptionsHelpIsAGroupName) {
    testing::TempDir dir;
    const std::string file = (dir / "q-4.dat").string();
    const Result r = testing::teacher_run(
        {"groupfile", "--key1", "1", "--key2", "2", "--out", file, "--", "--help", "-h"});
    ASSERT_EQ(r.status, 0) << r.err;
    const GroupFileContent g = load_group_file(file);
    ASSERT_TRUE(g.found) << g.fault;
    ASSERT_EQ(g.count, 2);
    EXPECT_EQ(g.names[0], "--help");
    EXPECT_EQ(g.names[1], "-h");
}

}  // namespace
}  // namespace q4
