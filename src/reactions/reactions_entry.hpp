#pragma once
// The reactions step: the picture (and angles) at every point of every chosen system,
// the schemes after each point, and the three checks at the end.

#include "data/run.hpp"
#include "reactions/recent_reactions.hpp"

namespace q4 {

// What became of one point.
enum class PointEnd { Answered, Redo, Leave };

// Point p of the system at position q of ChosenSystem: the instructions, the picture and
// its angles (stored, PointColour kAnsweredColour), and the schemes with the answer drawn
// in and recorded in `histories`. Redo and Leave ("r", "n") store nothing.
PointEnd answer_point(Run& run, RecentHistories& histories, int q, int p);

// True when the checks (kinds, absent, nested, each run whole) report no error; ends the
// run when the student leaves with "n" (then nothing is checked). With FullRecheck false
// only the points E, K, F and N are asked again.
[[nodiscard]] bool enter_reactions(Run& run);

// The three checks of the entry, each run whole: true when none reports an error.
[[nodiscard]] bool check_reactions(Run& run);

}  // namespace q4
