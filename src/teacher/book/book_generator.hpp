#pragma once
// The generator of variant books: from a seed, a book of certified variants in the data
// of the built-in one. Variant v is drawn from its own stream of the seed (the same in a
// book of any count) and drawn again until it passes its certificate.

#include <cstdint>
#include <stdexcept>

#include "data/variant_book.hpp"

namespace q4 {

// The generator's name and version, as the book file records it.
inline constexpr const char* kBookGenerator = "q4-teacher book 1";

// Draws after which a variant is given up (none of the seeds tried needs a tenth of it).
inline constexpr int kMaxDraws = 200000;

// A book of `count` (1..30) variants; its name is "seed N", its digest its own. Throws
// std::invalid_argument for a count outside 1..30 and std::runtime_error when a variant
// finds no certified draw within kMaxDraws.
VariantBook generate_book(std::uint64_t seed, int count = kVariantCount);

// Variant v alone, as generate_book draws it; `draws` receives how many draws it took.
BookVariant generate_variant(std::uint64_t seed, int v, int* draws = nullptr);

}  // namespace q4
