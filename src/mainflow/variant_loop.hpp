#pragma once
// The loop at the start of a run that asks for the variant: the prompt, its help and the
// error dialog after a line that names no variant.

#include <string_view>

#include "data/run.hpp"

namespace q4 {

// The variant number a line stands for: one digit or two digits, 1..30; 0 for any other
// line (an empty one, a blank around the digits, three characters, a letter).
int variant_from_line(std::string_view line);

// Asks for the variant until a valid one is typed (stored in Variant and returned); the
// student's n on the prompt or in the error dialog ends the run.
int ask_variant(Run& run);

}  // namespace q4
