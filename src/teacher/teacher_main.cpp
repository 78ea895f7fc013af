#include <iostream>
#include <string>
#include <vector>

#include "teacher/group_commands.hpp"

namespace {

constexpr const char* kUsage =
    "usage: q4-teacher groupfile --key1 A --key2 B --out q-4.dat GROUP...\n"
    "       q4-teacher codes q-4.dat\n";

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "groupfile") return q4::groupfile_command(rest, std::cout, std::cerr);
    if (args[0] == "codes") return q4::codes_command(rest, std::cout, std::cerr);
    std::cerr << "q4-teacher: unknown command " << args[0] << "\n" << kUsage;
    return 2;
}
