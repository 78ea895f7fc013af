#include "mainflow/variant_loop.hpp"

#include <string>

#include "data/variant_book.hpp"
#include "dialogue/answer_letters.hpp"
#include "mainflow/variant_prompt.hpp"
#include "platform/program_exit.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Which book the variant is asked from, under the prompt, when it is not the built-in one:
// a student who was given a book sees that it is the one in use.
void show_book(TextScreen& t, const VariantBook& book) {
    if (book.built_in()) return;
    std::u32string name = utf8_decode(book.name);
    if (name.size() > 24) name = name.substr(0, 21) + U"...";
    t.go_to(21, 18);
    t.write_text("Книга вариантов: " + utf8_encode(name));
    t.go_to(21, 19);
    t.write_text("её код " + book.digest);
    t.go_to(50, 6);
}

}  // namespace

int variant_from_line(std::string_view line) {
    const std::u32string c = utf8_decode(line);
    int v = 0;
    if (c.size() == 1 && is_digit(c[0]))
        v = static_cast<int>(c[0] - U'0');
    else if (c.size() == 2 && is_digit(c[0]) && is_digit(c[1]))
        v = static_cast<int>((c[0] - U'0') * 10 + (c[1] - U'0'));
    return v >= 1 && v <= kVariantCount ? v : 0;
}

int ask_variant(Run& run) {
    for (;;) {
        show_variant_prompt(run.text());
        show_book(run.text(), run.book());
        const std::string line = run.console.read_line();
        const std::size_t length = utf8_length(line);
        if (length > 2) {
            variant_error_dialog(run);
            continue;
        }
        if (length == 1 && answer_is(line, 's')) {
            variant_help(run.console);
            continue;
        }
        if (length == 1 && answer_is(line, 'n')) leave_run();
        const int v = variant_from_line(line);
        if (v == 0) {
            variant_error_dialog(run);
            continue;
        }
        run.model.Variant = v;
        return v;
    }
}

}  // namespace q4
