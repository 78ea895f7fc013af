#include "mainflow/book_file.hpp"

#include <system_error>

#include "mainflow/book_certificate.hpp"
#include "platform/file_bytes.hpp"

namespace q4 {

std::shared_ptr<const VariantBook> load_book_file(const std::filesystem::path& file, bool whole) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) throw BookError("there is no such file");
    // A FIFO or a device would be waited for, or read without end.
    if (!std::filesystem::is_regular_file(status)) throw BookError("it is not a regular file");
    constexpr std::size_t kLimit = (4u << 20) + 1;
    const std::optional<std::string> text = read_file_bytes(file, kLimit);
    if (!text) throw BookError("it cannot be read");
    auto book = std::make_shared<VariantBook>(read_book(*text, file.filename().string()));
    if (whole && book->count() != kVariantCount)
        throw BookError("it holds " + std::to_string(book->count()) + " variants, and q4 needs 30");
    if (const std::string failure = book_failure(*book); !failure.empty())
        throw BookError(failure + " (the certificate fails)");
    return book;
}

std::string book_refusal(const std::string& file, const BookError& e) {
    return "q4: the variant book " + file + " cannot be used: " + e.what() +
           "; q4 stops (ask your instructor for the right book)";
}

}  // namespace q4
