#pragma once

#include "data/working_model.hpp"

namespace q4 {

// Fills the rows of the three bodies and the variant-wide arrays of the working model from
// the variant database for variant v (1..30). Slots 6..10 of rows 1..3 and rows 4..7 are
// left as they are; build_systems fills rows 4..7. Throws std::out_of_range for a bad v.
void load_variant(WorkingModel& m, int v);

}  // namespace q4
