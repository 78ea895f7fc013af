#pragma once
// Action and reaction: at every joint shared by two chosen systems that do not contain
// each other, and at the ends of the active one-sided constraint, the two pictures must be
// opposite. Every faulty joint is reported.

#include "data/run.hpp"

namespace q4 {

// True when no joint is faulty.
[[nodiscard]] bool check_dismembering(Run& run);

}  // namespace q4
