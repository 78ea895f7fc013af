#pragma once
// The assignment itself: the 30 variants of task Q-4, one readable table per variant.
// Every Db lookup (variant_db.hpp) is derived from this table or from a book read from a
// file (VariantBook); nothing else reads them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace q4 {

inline constexpr int kVariantCount = 30;

struct BookPoint {
    char letter = 0;        // 0 marks an unused slot
    int kind = 0;
    int unknowns[3] = {};   // indices into the unknown names; 0 = none
    double x = 0, y = 0;
};

struct BookLoad {
    double x = 0, y = 0, fx = 0, fy = 0, m = 0;
};

// The names are held in place rather than pointed to: a table without pointers needs no
// relocation when the program starts, so q4 does not touch its pages before it reads them.
struct BookBody {
    char name[8] = {};
    BookPoint points[6] = {};  // bodies 1 and 2 use at most 5 slots
    BookLoad loads[5] = {};
    double outline[15] = {};
};

struct BookVariant {
    char unknowns[8][4] = {};  // entries 9 and 10 are always "RE" and "RF"
    int origin[2] = {};
    std::array<BookBody, 3> bodies{};
};

// Variant v is element v - 1.
const std::array<BookVariant, kVariantCount>& variant_book();

// A whole book of variants and what names it: the built-in one, or one a generator drew
// and a file brought.
struct VariantBook {
    std::vector<BookVariant> variants;  // variant v is element v - 1; 1..30 of them
    std::string name;                   // "built-in", or the file name it was read from
    std::string digest;                 // 16 hex digits of its data; empty when built in
    std::uint64_t seed = 0;             // the generator's seed and name (empty: built in)
    std::string generator;
    bool built_in() const { return digest.empty(); }
    int count() const { return static_cast<int>(variants.size()); }
};

// The built-in book as a VariantBook (the same data as variant_book()).
const VariantBook& built_in_book();

}  // namespace q4
