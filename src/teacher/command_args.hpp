#pragma once
// What every q4-teacher command is: its arguments and the row that names and runs it.
// The dispatcher (commands.hpp), the help texts and the commands themselves share it.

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
    // kTargetRefused is a status of 2 without it.
    int (*run)(CommandArgs args, std::ostream& out, std::ostream& err);
};

// Returned by a command whose arguments were right but whose file cannot be written
// where they say (a folder, a device, a FIFO, a folder without the right to write): the
// program ends with status 2 as for wrong arguments, but without the usage, which would
// only bury the reason.
inline constexpr int kTargetRefused = 0x100 | 2;

}  // namespace q4
