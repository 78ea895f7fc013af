#include <string>

#include "group/completion_code.hpp"
#include "group/group_file.hpp"
#include "platform/utf8.hpp"
#include "teacher/group_commands.hpp"

namespace q4 {

namespace {

constexpr int kVariants = 30;
constexpr std::size_t kNameColumn = 10;

std::string padded(const std::string& utf8, std::size_t width) {
    const std::size_t n = utf8_length(utf8);
    return utf8 + std::string(n < width ? width - n : 0, ' ');
}

}  // namespace

int codes_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: q4-teacher codes FILE\n";
        return 2;
    }
    const GroupFileContent g = load_group_file(args[0]);
    if (!g.found) {
        err << "q4-teacher codes: " << args[0] << ": not a usable group file: " << g.fault
            << "\n";
        return 1;
    }
    out << padded("group", kNameColumn);
    for (int v = 1; v <= kVariants; ++v) out << ' ' << std::string(v < 10 ? 7 : 6, ' ') << v;
    out << '\n';
    for (int i = 1; i <= g.count; ++i) {
        out << padded(g.names[static_cast<std::size_t>(i - 1)], kNameColumn);
        for (int v = 1; v <= kVariants; ++v)
            out << ' ' << completion_code_text(g.key1, g.key2, i, v);
        out << '\n';
    }
    return 0;
}

}  // namespace q4
