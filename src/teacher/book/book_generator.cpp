#include "teacher/book/book_generator.hpp"

#include <string>

#include "data/book_json.hpp"
#include "mainflow/book_certificate.hpp"
#include "teacher/book/variant_draw.hpp"

namespace q4 {

BookVariant generate_variant(std::uint64_t seed, int v, int* draws) {
    BookRandom random = BookRandom::for_variant(seed, v);
    VariantBook trial;
    // The certificate reads variant v of a book: the draw stands at its place.
    trial.variants.resize(static_cast<std::size_t>(v));
    for (int draw = 1; draw <= kMaxDraws; ++draw) {
        const std::optional<BookVariant> drawn = draw_variant(random, v);
        if (!drawn) continue;
        trial.variants.back() = *drawn;
        if (!certify_variant(trial, v).passed()) continue;
        if (draws) *draws = draw;
        return *drawn;
    }
    throw std::runtime_error("variant " + std::to_string(v) + " of seed " + std::to_string(seed) +
                             " found no certified draw in " + std::to_string(kMaxDraws));
}

VariantBook generate_book(std::uint64_t seed, int count) {
    if (count < 1 || count > kVariantCount)
        throw std::invalid_argument("a book holds 1 to 30 variants, not " + std::to_string(count));
    VariantBook book;
    for (int v = 1; v <= count; ++v) book.variants.push_back(generate_variant(seed, v));
    book.name = "seed " + std::to_string(seed);
    book.seed = seed;
    book.generator = kBookGenerator;
    book.digest = book_digest(book);
    return book;
}

}  // namespace q4
