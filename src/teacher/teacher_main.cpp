// q4-teacher: the instructor's tools around the assignment.

#include <iostream>
#include <string>
#include <vector>

#include "teacher/commands.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return q4::run_teacher(args, std::cout, std::cerr);
}
