#include <cstring>
#include <memory>
#include <string>

#include "data/variant_book.hpp"
#include "mainflow/book_file.hpp"
#include "group/completion_code.hpp"
#include "group/group_file.hpp"
#include "platform/utf8.hpp"
#include "teacher/group_commands.hpp"
#include "teacher/shown_text.hpp"

namespace q4 {

namespace {

constexpr std::size_t kNameColumn = 10;

std::string padded(const std::string& utf8, std::size_t width) {
    const std::size_t n = utf8_length(utf8);
    return utf8 + std::string(n < width ? width - n : 0, ' ');
}

// Why the file gives no records, in the words of this command's message.
std::string fault_words(const GroupFileBytes& bytes) {
    switch (bytes.fault) {
    case GroupFileBytes::Fault::None: return {};
    case GroupFileBytes::Fault::CannotOpen:
        return std::string("cannot be opened: ") + std::strerror(bytes.error);
    case GroupFileBytes::Fault::NotRegular: return "not a regular file";
    case GroupFileBytes::Fault::CannotRead:
        return std::string("cannot be read: ") + std::strerror(bytes.error);
    }
    return {};
}

}  // namespace

int codes_command(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
    // --book FILE first, when given: the codes of that book's variants.
    std::vector<std::string> args = given;
    std::shared_ptr<const VariantBook> book;
    if (args.size() >= 2 && args[0] == "--book") {
        try {
            book = load_book_file(args[1], false);
        } catch (const BookError& e) {
            err << "q4-teacher codes: the book " << shown_text(args[1]) << " cannot be used: " << e.what() << "\n";
            return 1;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    const int variants = book ? book->count() : kVariantCount;
    const std::string digest = book ? book->digest : std::string();
    // "--" lets a file name begin with a dash; any other dash word is an option, and
    // codes has no other.
    const bool ended = !args.empty() && args[0] == "--";
    const std::size_t files = args.size() - (ended ? 1 : 0);
    if (!ended && !args.empty() && args[0].starts_with("-") && args[0] != "-") {
        err << "q4-teacher codes: unknown option " << shown_text(args[0]) << "\n";
        return 2;
    }
    if (files != 1) {
        err << "q4-teacher codes: one group file is needed\n";
        return 2;
    }
    const std::string& file = args.back();
    const GroupFileBytes bytes = read_group_file_bytes(file);
    const std::string fault = fault_words(bytes);
    const GroupFileContent g = fault.empty() ? parse_group_file(bytes.bytes) : GroupFileContent{};
    if (!g.found) {
        err << "q4-teacher codes: " << shown_text(file)
            << ": not a usable group file: " << (fault.empty() ? g.fault : fault) << "\n";
        return 1;
    }
    if (book) out << "book " << book->name << ", digest " << book->digest << "\n";
    out << padded("group", kNameColumn);
    for (int v = 1; v <= variants; ++v) out << ' ' << std::string(v < 10 ? 7 : 6, ' ') << v;
    out << '\n';
    for (int i = 1; i <= g.count; ++i) {
        out << padded(g.names[static_cast<std::size_t>(i - 1)], kNameColumn);
        for (int v = 1; v <= variants; ++v)
            out << ' ' << completion_code_text(g.key1, g.key2, i, v, digest);
        out << '\n';
    }
    return 0;
}

}  // namespace q4
