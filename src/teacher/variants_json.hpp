#pragma once

#include <string>

namespace q4 {

// The variant book as one JSON object {"variants": [...]}, one object per variant with its
// unknowns, scheme origin and, per body, the used point slots, load slots and the outline
// program up to and including its -6.
std::string variants_json();

}  // namespace q4
