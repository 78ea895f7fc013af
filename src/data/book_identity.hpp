#pragma once
// The identity of the variant book a run uses: a digest of every value of the book,
// taken from the data itself, so that any change of a variant changes it. A journal of a
// run made with another book is refused by it.

#include <array>
#include <string>

#include "data/variant_book.hpp"

namespace q4 {

// 16 hexadecimal digits.
std::string book_identity(const std::array<BookVariant, kVariantCount>& book);
// The built-in book's.
std::string book_identity();

}  // namespace q4
