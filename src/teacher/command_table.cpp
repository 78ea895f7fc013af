#include "teacher/command_table.hpp"

#include <array>
#include <charconv>
#include <optional>
#include <ostream>

#include "data/variant_book.hpp"
#include "teacher/answers.hpp"
#include "teacher/book/book_command.hpp"
#include "teacher/group_commands.hpp"
#include "teacher/sheets/sheet_command.hpp"
#include "data/book_json.hpp"

namespace q4 {

namespace {

std::optional<int> parse_variant(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    if (value < 1 || value > kVariantCount) return std::nullopt;
    return value;
}

int run_variants(CommandArgs args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0] != "--json") {
        err << "q4-teacher: variants needs --json\n";
        return 2;
    }
    out << variants_json();
    return 0;
}

int run_answers(CommandArgs args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        out << answers_table();
        return 0;
    }
    if (args.size() == 2 && args[0] == "--variant") {
        if (const auto v = parse_variant(args[1])) {
            out << answers_table(*v);
            return 0;
        }
        err << "q4-teacher: the variant must be a number from 1 to 30, not \"" << args[1]
            << "\"\n";
        return 2;
    }
    err << "q4-teacher: answers takes only --variant N\n";
    return 2;
}

int run_groupfile(CommandArgs args, std::ostream& out, std::ostream& err) {
    return groupfile_command({args.begin(), args.end()}, out, err);
}

int run_codes(CommandArgs args, std::ostream& out, std::ostream& err) {
    return codes_command({args.begin(), args.end()}, out, err);
}

constexpr std::array kCommands{
    TeacherCommand{"variants", "--json", run_variants},
    TeacherCommand{"answers", "[--variant N]", run_answers},
    TeacherCommand{"groupfile", "--key1 A --key2 B --out q-4.dat GROUP...", run_groupfile},
    TeacherCommand{"codes", "q-4.dat", run_codes},
    TeacherCommand{"book", "--seed N [--count C] --out FILE", book_command},
    TeacherCommand{"sheet", "(--variant N | --all) --out FILE.pdf|.svg|.png [--answers] [--dpi D] [--book FILE]",
                   sheet_command},
};

}  // namespace

std::span<const TeacherCommand> teacher_commands() { return kCommands; }

std::string teacher_usage() {
    std::string text = "usage:\n";
    for (const TeacherCommand& c : teacher_commands())
        text += "  q4-teacher " + std::string(c.name) + " " + std::string(c.usage) + "\n";
    return text + "  q4-teacher [COMMAND] --help | --version\n";
}

}  // namespace q4
