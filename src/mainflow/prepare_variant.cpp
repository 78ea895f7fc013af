#include "mainflow/prepare_variant.hpp"

#include <string>
#include <vector>

#include "bodies/body_systems.hpp"
#include "data/load_variant.hpp"
#include "practice/practice_coach.hpp"
#include "practice/practice_mode.hpp"
#include "printer/print_output.hpp"
#include "printer/protocol_lines.hpp"

namespace q4 {

namespace {

std::string book_line(const VariantBook& book) {
    return std::string(protocol_words::kBook) + book.name + "  " + book.digest + ".";
}

}  // namespace

void print_variant_header(Run& run) {
    if (!run.model.PrintResults) return;  // nor the clock read
    const bool practice = is_practice(run);
    std::vector<std::string> block;
    if (practice) block.emplace_back(kPracticeProtocolHead);  // the protocol says first that it is no exam
    // A variant of another book is another problem: the protocol names the book.
    if (!run.book().built_in()) block.push_back(book_line(run.book()));
    block.push_back("    Вариант  " + std::to_string(run.model.Variant) + ".");
    block.emplace_back("    Печать результатов. ");
    block.emplace_back();
    // When and by whom, in the same block: a head is never in the protocol without them.
    block.push_back(head_line(run.console.wall_time(), Q4_VERSION, practice));
    if (!run.student.empty()) block.push_back(student_line(run.student));
    block.emplace_back();
    print_block(run, block);
    run.protocol_head_printed = true;
}

void prepare_variant(Run& run) {
    load_variant(run.model, run.model.Variant, run.book());
    run.model.FullRecheck = true;
    run.model.AskAxes = true;
    build_systems(run.model);
}

}  // namespace q4
