#pragma once
// The help windows of the number entry: two pages for the coefficients and the free term,
// one page for the confirmation of a finished equation.

#include "platform/console.hpp"

namespace q4 {

// Both pages, each closed by ENTER; returns with the whole screen cleared yellow on blue.
void coefficient_help(Console& console);

// One page; returns with the whole screen cleared yellow on blue.
void summary_help(Console& console);

}  // namespace q4
