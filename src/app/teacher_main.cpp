// q4-teacher: the instructor's tools around the assignment.

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "platform/standard_output.hpp"
#include "platform/start_signals.hpp"
#include "teacher/commands.hpp"

int main(int argc, char** argv) {
    q4::set_start_signals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = q4::run_teacher(args, std::cout, std::cerr);
    errno = 0;
    std::cout.flush();
    return q4::close_standard_output("q4-teacher", status, !std::cout.good());
}
