#pragma once
// The error panels of a typed number that differs from the correct value: shown over the
// entry screen with its names and cells still visible, and printed when printing is on.

#include <string>
#include <vector>

#include "data/run.hpp"

namespace q4 {

// Unknown c (1..9) of equation e (1..9): rows 1..15 and 22..25 cleared, the panel, a
// beep and a wait for ENTER; then the two lines and an empty line on the printer. The
// coach's `hint` (sentences), when there is one, shows in a panel below the cells while
// the panel waits for ENTER; a hint longer than that panel holds goes on there, a page
// for each further ENTER. It is printed after the panel's two lines. `printed_only`
// lines (the typed and the right number of a practice run) follow on the printer alone.
void coefficient_error(Run& run, int c, int e, const std::vector<std::string>& hint = {},
                       const std::vector<std::string>& printed_only = {});

// The same for the free term of equation e.
void free_term_error(Run& run, int e, const std::vector<std::string>& hint = {},
                     const std::vector<std::string>& printed_only = {});

}  // namespace q4
