#pragma once
// The runner of the teacher's commands for tests: a command run in process, as q4-teacher
// runs it, or the built q4-teacher itself through the shell, with what each said.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_binary.hpp"
#include "teacher/commands.hpp"

namespace q4::testing {

struct TeacherRun {
    int status = -1;
    std::string out, err;  // standard output, standard error
};

// One command's own function (groupfile_command, codes_command...) on its arguments.
template <class Command>
TeacherRun run_command(Command command, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = command(args, out, err);
    return {status, out.str(), err.str()};
}

// q4-teacher in process, as its main runs it with the arguments after the program's name.
inline TeacherRun teacher_run(const std::vector<std::string>& args) {
    return run_command([](const std::vector<std::string>& a, std::ostream& out,
                          std::ostream& err) { return run_teacher(a, out, err); },
                       args);
}

// The built q4-teacher with the rest of a shell command line (its arguments, redirections)
// in the folder dir; what it wrote on standard error is kept.
inline BinaryRun run_teacher_binary(const std::string& rest, const std::filesystem::path& dir) {
    return run_shell(std::string(Q4_TEACHER_BINARY) + rest, dir);
}

}  // namespace q4::testing
