#pragma once
#include "data/run.hpp"

namespace q4 {

// The protocol's first lines: the variant number (after the name and digest of the book
// when it is not the built-in one) and the heading of the printout.
void print_variant_header(Run& run);

// Fills the working model for the accepted variant: the variant's data, the flags of the
// first case, the body systems.
void prepare_variant(Run& run);

}  // namespace q4
