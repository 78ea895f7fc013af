#pragma once

#include <optional>
#include <string>

#include "data/variant_book.hpp"

namespace q4 {

// The answer key as a readable table: per variant RE (case E), RF (case F) and the
// constraint that works. All variants of the book, or the one given (1..its count); a book
// from a file is named on a first line.
std::string answers_table(std::optional<int> variant = std::nullopt,
                          const VariantBook& book = built_in_book());

}  // namespace q4
