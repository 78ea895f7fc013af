#pragma once

#include "data/variant_book.hpp"
#include "data/working_model.hpp"

namespace q4 {

// Fills the rows of the three bodies and the variant-wide arrays of the working model from
// the variant database of `book` for variant v (1..its count). Slots 6..10 of rows 1..3 and
// rows 4..7 are left as they are; build_systems fills rows 4..7. Throws std::out_of_range
// for a bad v.
void load_variant(WorkingModel& m, int v, const VariantBook& book = built_in_book());

}  // namespace q4
