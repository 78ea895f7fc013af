#pragma once
// Read-only lookups of the variant database, by variant (1..count of the book), body
// (1..3) and slot. Point slots are 1..5 for bodies 1 and 2 and 1..6 for body 3; load slots
// are 1..5. An index outside these ranges is a programming error and throws
// std::out_of_range. Without a book the built-in one is read.

#include <string>

#include "data/variant_book.hpp"
#include "data/working_model.hpp"

namespace q4 {

int DbPointCount(int v, int body, const VariantBook& book = built_in_book());
char DbPointLetter(int v, int body, int slot, const VariantBook& book = built_in_book());  // "O" in empty slots
std::string DbBodyName(int v, int body, const VariantBook& book = built_in_book());
int DbPointKind(int v, int body, int slot, const VariantBook& book = built_in_book());
std::string DbUnknownName(int v, int i, const VariantBook& book = built_in_book());  // i = 1..10
UnknownList DbPointUnknowns(int v, int body, int slot, const VariantBook& book = built_in_book());
Pair DbPointXY(int v, int body, int slot, const VariantBook& book = built_in_book());
Pair DbLoadXY(int v, int body, int slot, const VariantBook& book = built_in_book());
Triple DbLoadValue(int v, int body, int slot, const VariantBook& book = built_in_book());
int DbLoadCount(int v, int body, const VariantBook& book = built_in_book());
Table1<int, 2> DbSchemeOrigin(int v, const VariantBook& book = built_in_book());
Outline DbBodyOutline(int v, int body, const VariantBook& book = built_in_book());

// Number of point slots of a body in the database: 5, or 6 for body 3.
inline constexpr int db_point_slots(int body) { return body == 3 ? 6 : 5; }
inline constexpr int kDbLoadSlots = 5;

}  // namespace q4
