// A book file read back: the built-in book goes out and comes back the same, and each
// fault of form or range is refused with its reason.

#include <gtest/gtest.h>

#include "data/book_json.hpp"

namespace q4 {
namespace {

std::string built_in_file() {
    VariantBook book = built_in_book();
    book.seed = 3;
    book.generator = "by hand";
    return book_file_text(book);
}

// The file with the first `from` after `after` replaced by `to`.
std::string changed(std::string text, const std::string& after, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from, text.find(after));
    text.replace(at, from.size(), to);
    return text;
}

// The same change with the digest made to fit, so that only the change is judged.
std::string changed_and_signed(const std::string& after, const std::string& from, const std::string& to) {
    std::string text = changed(built_in_file(), after, from, to);
    const std::size_t v = text.find("\"variants\": ") + 12;
    std::string variants = text.substr(v, text.size() - v - 2);
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : variants) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(h));
    return changed(text, "", book_digest(built_in_book()), digest);
}

TEST(BookJson, TheBuiltInBookComesBackTheSame) {
    const VariantBook book = read_book(built_in_file(), "b.json");
    EXPECT_EQ(book.name, "b.json");
    EXPECT_EQ(book.seed, 3u);
    EXPECT_EQ(book.generator, "by hand");
    EXPECT_EQ(book.count(), 30);
    EXPECT_EQ(variants_json(book), variants_json());
    EXPECT_EQ(book.digest, book_digest(built_in_book()));
    EXPECT_FALSE(book.built_in());
}

TEST(BookJson, FaultsOfFormAndRangeAreRefusedWithTheirReason) {
    const std::string file = built_in_file();
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "not JSON: a value expected at byte 1"},
        {file + "x", "not JSON: more text after the end of the document"},
        {std::string(40, '[') + std::string(40, ']'), "not JSON: nested too deep"},
        {"{\"book\": 1, \"book\": 2}", "\"book\" twice"},
        {"{\"variants\": []}", "the book file has no \"book\""},
        {changed(file, "", "\"seed\": 3", "\"seed\": 3.5"), "the seed is not a whole number"},
        {changed(file, "", "\"digest\": \"", "\"digest\": \"0"), "is not that of its variants"},
        {changed_and_signed("\"variant\": 2", "\"variant\": 2", "\"variant\": 3"), "variant 2 is numbered out of order"},
        {changed_and_signed("\"variant\": 1", "\"kind\": 3", "\"kind\": 7"), "variant 1 body 1 point 1 kind 7 is unknown"},
        {changed_and_signed("\"variant\": 1", "\"unknowns\": [1, 2]", "\"unknowns\": [1, 11]"),
         "variant 1 body 1 point 1 unknown is 11, outside 1..10"},
        {changed_and_signed("\"variant\": 1", "-5, -5, -6", "-5, -5, -5"), "variant 1 body 1 outline does not end with -6"},
        {changed_and_signed("\"variant\": 1", "\"AFC\"", "\"AFCAFCAF\""), "is not 1..7 capital letters"},
        {changed_and_signed("\"variant\": 1", "\"RE\"", "\"RX\""), "unknowns 9 and 10 are not RE, RF"},
        {changed_and_signed("\"variant\": 1", "[240, 80]", "[240, 800]"), "scheme origin y is 800, outside 0..199"},
        {changed_and_signed("\"variant\": 1", "\"x\": 0, \"y\": 4.5, \"fx\": 9", "\"x\": 0, \"y\": 4.5, \"fx\": \"9\""),
         "variant 1 body 1 load 1 fx is a string, not a number"},
    };
    for (const Case& c : cases) {
        try {
            read_book(c.text, "b.json");
            ADD_FAILURE() << "accepted; expected: " << c.reason;
        } catch (const BookError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace q4
