#include "teacher/command_table.hpp"

#include <array>
#include <memory>
#include <charconv>
#include <optional>
#include <ostream>

#include "data/variant_book.hpp"
#include "mainflow/book_file.hpp"
#include "teacher/shown_text.hpp"
#include "teacher/answers.hpp"
#include "teacher/book/book_command.hpp"
#include "teacher/group_commands.hpp"
#include "teacher/report/report_command.hpp"
#include "teacher/sheets/sheet_command.hpp"
#include "teacher/verify_command.hpp"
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
    std::optional<std::string> variant_text, book_file;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        std::optional<std::string>* slot = args[i] == "--variant" ? &variant_text
                                         : args[i] == "--book"    ? &book_file
                                                                  : nullptr;
        if (!slot || i + 1 == args.size() || *slot) {
            err << "q4-teacher: answers takes only --variant N and --book FILE, each once\n";
            return 2;
        }
        *slot = args[i + 1];
    }
    std::shared_ptr<const VariantBook> book;
    if (book_file) {
        try {
            book = load_book_file(*book_file, false);
        } catch (const BookError& e) {
            err << "q4-teacher answers: the book " << shown_text(*book_file) << " cannot be used: " << e.what() << "\n";
            return 1;
        }
    }
    const VariantBook& b = book ? *book : built_in_book();
    std::optional<int> v;
    if (variant_text) {
        v = parse_variant(*variant_text);
        if (!v || *v > b.count()) {
            err << "q4-teacher: the variant must be a number from 1 to " << b.count() << ", not \""
                << *variant_text << "\"\n";
            return 2;
        }
    }
    out << answers_table(v, b);
    return 0;
}

int run_groupfile(CommandArgs args, std::ostream& out, std::ostream& err) {
    return groupfile_command({args.begin(), args.end()}, out, err);
}

int run_codes(CommandArgs args, std::ostream& out, std::ostream& err) {
    return codes_command({args.begin(), args.end()}, out, err);
}

int run_verify(CommandArgs args, std::ostream& out, std::ostream& err) {
    return verify_command({args.begin(), args.end()}, out, err);
}

constexpr std::array kCommands{
    TeacherCommand{"variants", "--json", run_variants},
    TeacherCommand{"answers", "[--variant N]", run_answers},
    TeacherCommand{"groupfile", "--key1 A --key2 B --out q-4.dat GROUP...", run_groupfile},
    TeacherCommand{"codes", "[--book FILE] q-4.dat", run_codes},
    TeacherCommand{"book", "--seed N [--count C] --out FILE", book_command},
    TeacherCommand{"sheet", "(--variant N | --all) --out FILE.pdf|.svg|.png [--answers] [--dpi D] [--book FILE]",
                   sheet_command},
    TeacherCommand{"verify", "PROTOCOL... [--groupfile q-4.dat] [--book FILE]", run_verify},
    TeacherCommand{"report", "FILES-OR-FOLDER... --out class.pdf [--csv grades.csv] [--json data.json] [--groupfile q-4.dat]",
                   report_command},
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
