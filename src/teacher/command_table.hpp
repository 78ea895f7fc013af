#pragma once
// The commands of q4-teacher, one row each, so that further commands slot in beside the
// existing ones; the dispatcher (commands.hpp) and the help texts read the same table.

#include <span>
#include <string>

#include "teacher/command_args.hpp"

namespace q4 {

std::span<const TeacherCommand> teacher_commands();

// The usage lines of every command, and of --help and --version.
std::string teacher_usage();

}  // namespace q4
