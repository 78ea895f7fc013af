#pragma once
// The assignment itself: the 30 variants of task Q-4, one readable table per variant.
// Every Db lookup (variant_db.hpp) is derived from this table; nothing else reads it.

#include <array>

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

}  // namespace q4
