#pragma once
// Read-only lookups of the variant database, by variant (1..30), body (1..3) and slot.
// Point slots are 1..5 for bodies 1 and 2 and 1..6 for body 3; load slots are 1..5.
// An index outside these ranges is a programming error and throws std::out_of_range.

#include <string>

#include "data/working_model.hpp"

namespace q4 {

int DbPointCount(int v, int body);
char DbPointLetter(int v, int body, int slot);  // "O" in empty slots
std::string DbBodyName(int v, int body);
int DbPointKind(int v, int body, int slot);
std::string DbUnknownName(int v, int i);  // i = 1..10
UnknownList DbPointUnknowns(int v, int body, int slot);
Pair DbPointXY(int v, int body, int slot);
Pair DbLoadXY(int v, int body, int slot);
Triple DbLoadValue(int v, int body, int slot);
int DbLoadCount(int v, int body);
Table1<int, 2> DbSchemeOrigin(int v);
Outline DbBodyOutline(int v, int body);

// Number of point slots of a body in the database: 5, or 6 for body 3.
inline constexpr int db_point_slots(int body) { return body == 3 ? 6 : 5; }
inline constexpr int kDbLoadSlots = 5;

}  // namespace q4
