#pragma once
// The free angles of pictures 26..31, asked on the text screen while the graphics screen
// is suspended, until every angle lies within -0.00001..359.99999.

#include "data/run.hpp"

namespace q4 {

// count 1 asks A (PointAngleA[s][p]), count 2 asks A and B. Resumes the graphics screen
// (all pages cleared) before it returns.
void enter_reaction_angles(Run& run, int s, int p, int count);

}  // namespace q4
