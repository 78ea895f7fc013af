#pragma once
// The choice of the study group: the cells of all groups, one highlighted, stepped
// through with ENTER and taken with y.

#include "data/run.hpp"

namespace q4 {

// The cells of groups 1..GroupCount, group k white on red and the others white on cyan.
// The window of the last cell drawn stays open: the typed answer is echoed there.
void draw_group_cells(Run& run, int k);

// Returns the marked group (1..GroupCount), also stored in GroupIndex.
int choose_group(Run& run);

}  // namespace q4
