#pragma once
// One draw of a variant for the generator: three bodies of two to four points along
// columns, beams, inclined members and L-shaped frames, joined at C and D, on supports and
// joints of every kind the checker knows (1..5), two one-sided constraints (cables and
// contacts, across and upright), one to three forces at multiples of 15 degrees and a
// couple, the outline programs and the scheme origin. A draw is not yet a sound problem:
// the certificate decides, and the generator draws again.

#include <optional>

#include "data/variant_book.hpp"
#include "teacher/book/book_random.hpp"

namespace q4 {

// Variant v's number steers which kinds it leans to, so that a book of 30 uses them all.
// Empty when the draw came out malformed (a body of too many points, points too close).
std::optional<BookVariant> draw_variant(BookRandom& random, int v);

}  // namespace q4
