#pragma once
// Runs q4-teacher in process, as its main does with the arguments after the program's
// name, and keeps its status and both outputs.

#include <sstream>
#include <string>
#include <vector>

#include "teacher/commands.hpp"

namespace q4::testing {

struct TeacherRun {
    int status;
    std::string out, err;
};

inline TeacherRun teacher_run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = run_teacher(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace q4::testing
