#include "teacher/commands.hpp"

#include <ostream>

#include "teacher/command_help.hpp"
#include "teacher/command_table.hpp"

namespace q4 {

int run_teacher(CommandArgs args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << teacher_help();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "q4-teacher " << Q4_VERSION << "\n";
        return 0;
    }
    if (!args.empty()) {
        for (const TeacherCommand& c : teacher_commands()) {
            if (args[0] != c.name) continue;
            if (asks_for_help(args.subspan(1))) {
                out << command_help(c.name);
                return 0;
            }
            const int status = c.run(args.subspan(1), out, err);
            if (status == kTargetRefused) return 2;
            if (status == 2) err << teacher_usage();
            return status;
        }
        err << "q4-teacher: unknown command \"" << args[0] << "\"\n";
    }
    err << teacher_usage();
    return 2;
}

}  // namespace q4
