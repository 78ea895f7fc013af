#include "teacher/answers.hpp"

#include <cstdio>

#include "data/answer_key.hpp"
#include "data/variant_book.hpp"

namespace q4 {

namespace {

std::string value_text(const std::optional<Solution9>& s) {
    if (!s) return "singular";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", s->at(9));
    return buffer;
}

std::string row(int v, const VariantBook& book) {
    const AnswerKey key = answer_key_of_variant(v, book);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%7d  %14s  %14s  %5c\n", v, value_text(key.case_e).c_str(),
                  value_text(key.case_f).c_str(), key.works);
    return buffer;
}

}  // namespace

std::string answers_table(std::optional<int> variant, const VariantBook& book) {
    std::string out = book.built_in() ? "" : "Book " + book.name + ", digest " + book.digest + "\n";
    out += "Variant     RE (case E)     RF (case F)  Works\n";
    if (variant) return out + row(*variant, book);
    for (int v = 1; v <= book.count(); ++v) out += row(v, book);
    return out;
}

}  // namespace q4
