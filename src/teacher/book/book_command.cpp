#include "teacher/book/book_command.hpp"

#include <optional>
#include <ostream>
#include <string>

#include "data/book_json.hpp"
#include "platform/whole_file.hpp"
#include "teacher/book/book_generator.hpp"
#include "teacher/shown_text.hpp"
#include "teacher/whole_number.hpp"

namespace q4 {

namespace {

int refuse(std::ostream& err, const std::string& why) {
    err << "q4-teacher book: " << why << "\n";
    return 2;
}

}  // namespace

int book_command(CommandArgs args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> seed_text, count_text, file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::optional<std::string>* slot = a == "--seed" ? &seed_text : a == "--count" ? &count_text
                                         : a == "--out" ? &file : nullptr;
        if (!slot) return refuse(err, "unknown argument " + shown_text(a));
        if (i + 1 == args.size()) return refuse(err, a + " needs a value");
        if (*slot) return refuse(err, a + " given twice");
        *slot = args[++i];
    }
    if (!seed_text || !file) return refuse(err, "--seed and --out are needed");
    const auto seed = whole_number<std::uint64_t>(*seed_text, 0, (std::uint64_t{1} << 53) - 1);
    if (!seed) return refuse(err, "the seed " + shown_text(*seed_text) + " is not a whole number 0..2^53-1");
    const auto count = count_text ? whole_number<int>(*count_text, 1, kVariantCount) : kVariantCount;
    if (!count) return refuse(err, "the count " + shown_text(*count_text) + " is not a number 1..30");

    const VariantBook book = generate_book(*seed, *count);
    WholeFile target(*file);
    if (!target.write(book_file_text(book)) || !target.commit()) {
        const FileFault::Kind kind = target.fault().kind;
        err << "q4-teacher book: " << target.fault().reason
            << (kind == FileFault::Kind::Unsynced ? "\n" : "; nothing written\n");
        return kind == FileFault::Kind::Refused ? kTargetRefused : 1;
    }
    out << "wrote " << *file << ": " << book.count() << " certified variants of seed " << *seed
        << ", digest " << book.digest << "\n";
    return 0;
}

}  // namespace q4
