#pragma once
// A variant book from a file, for q4 and for the instructor's tools alike: read, checked
// against its digest, and every variant certified, or refused with the reason. A student
// must never solve another book than the one he was given, so nothing here falls back to
// the built-in book.

#include <filesystem>
#include <memory>

#include "data/book_json.hpp"
#include "data/variant_book.hpp"

namespace q4 {

// The name under which q4 looks for a book beside the group file, in the current folder.
inline constexpr const char* kBookFileName = "q-4-book.json";

// The book in `file`, named by the file's name. Throws BookError with the reason: a file
// that is missing, no regular file or unreadable, a text read_book refuses, a variant
// that fails its certificate, and, with `whole`, a book of fewer than 30 variants (q4
// asks for a variant 1..30).
std::shared_ptr<const VariantBook> load_book_file(const std::filesystem::path& file, bool whole);

// What q4 says when it stops for a book that cannot be used.
std::string book_refusal(const std::string& file, const BookError& e);

}  // namespace q4
