#pragma once
// The command-line dispatch of q4-teacher over the table of its commands
// (command_table.hpp).

#include <iosfwd>

#include "teacher/command_args.hpp"

namespace q4 {

// argv without the program name. --help (or -h) and --version alone, and --help after a
// command's name, print on out with status 0 (command_help.hpp). Unknown commands and
// bad arguments give the usage on err and status 2; a file that cannot be written where
// the arguments say gives status 2 with its reason alone.
int run_teacher(CommandArgs args, std::ostream& out, std::ostream& err);

}  // namespace q4
