#pragma once
// The --help texts of q4-teacher and of each of its commands, in the usual form: the
// usage first, then one line for every command or option. They go to standard output
// with status 0; a wrong command line gets the usage on standard error and status 2
// instead (run_teacher).

#include <string>
#include <string_view>

#include "teacher/command_args.hpp"

namespace q4 {

// q4-teacher --help: the usage of every command of teacher_commands(), a line for each
// command saying what it does, and the options of q4-teacher itself.
std::string teacher_help();

// q4-teacher NAME --help: the usage of command NAME and a line per argument; empty when
// NAME is none of teacher_commands().
std::string command_help(std::string_view name);

// True when the arguments after a command's name ask for its help: --help or -h before
// any "--" that ends the options (after it, either may be a group name).
bool asks_for_help(CommandArgs args);

}  // namespace q4
