#pragma once
// The command-line dispatch of q4-teacher: one row per command in a small table, so that
// further commands slot in beside the existing ones.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace q4 {

using CommandArgs = std::span<const std::string>;

struct TeacherCommand {
    std::string_view name;
    std::string_view usage;  // the arguments after the name, for the usage message
    // Runs the command with the arguments after its name; returns the exit status.
    // A status of 2 means the arguments were wrong; the dispatcher then adds the usage.
    int (*run)(CommandArgs args, std::ostream& out, std::ostream& err);
};

std::span<const TeacherCommand> teacher_commands();

// argv without the program name. --help (or -h) and --version alone, and --help after a
// command's name, print on out with status 0 (command_help.hpp). Unknown commands and
// bad arguments give the usage on err and status 2.
int run_teacher(CommandArgs args, std::ostream& out, std::ostream& err);

// The usage lines of every command, and of --help and --version.
std::string teacher_usage();

}  // namespace q4
