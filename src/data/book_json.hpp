#pragma once
// A variant book as JSON text and back: the variants in the form `q4-teacher variants
// --json` prints, and the book file, which adds a head with the generator's seed and
// name and the digest of its variants. Reading checks the form, every range the loading
// relies on and the digest; whether each variant is a sound problem is the certificate's
// question, not this one's.

#include <stdexcept>
#include <string>
#include <string_view>

#include "data/variant_book.hpp"

namespace q4 {

// A book file that cannot be used: the message says why, in words for the instructor.
struct BookError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// {"variants": [...]} with one object per variant of the book.
std::string variants_json(const VariantBook& book = built_in_book());

// 16 lowercase hex digits: FNV-1a (64 bits) of the variants array as variants_json writes
// it, so any change of a number, a letter or the order gives another digest.
std::string book_digest(const VariantBook& book);

// The book file: {"book": {"seed": N, "generator": "...", "digest": "..."}, "variants": [...]}.
// The digest written is book_digest(book), whatever book.digest holds.
std::string book_file_text(const VariantBook& book);

// Reads a book file's text; `name` becomes the book's name. Throws BookError when the
// text is not JSON, lacks a field, holds a value out of its range (1..30 variants numbered
// in order, three bodies of 2..5 points, 6 for body 3, known point kinds, unknowns 1..10,
// at most 5 loads, an outline of at most 15 entries ending in -6, a scheme origin on the
// screen), or when its digest is not that of its variants.
VariantBook read_book(std::string_view text, const std::string& name);

}  // namespace q4
