#include "mainflow/prepare_variant.hpp"

#include <string>
#include <vector>

#include "bodies/body_systems.hpp"
#include "data/load_variant.hpp"
#include "practice/practice_coach.hpp"
#include "practice/practice_mode.hpp"
#include "printer/print_output.hpp"

namespace q4 {

namespace {

std::string book_line(const VariantBook& book) {
    return "    Книга вариантов  " + book.name + "  " + book.digest + ".";
}

}  // namespace

void print_variant_header(Run& run) {
    const std::string variant = "    Вариант  " + std::to_string(run.model.Variant) + ".";
    std::vector<std::string> lines;
    if (is_practice(run)) lines.emplace_back(kPracticeProtocolHead);  // first: it is no exam
    // A variant of another book is another problem: the protocol names the book.
    if (!run.book().built_in()) lines.push_back(book_line(run.book()));
    lines.insert(lines.end(), {variant, "    Печать результатов. ", ""});
    print_block(run, lines);
}

void prepare_variant(Run& run) {
    load_variant(run.model, run.model.Variant, run.book());
    run.model.FullRecheck = true;
    run.model.AskAxes = true;
    build_systems(run.model);
}

}  // namespace q4
