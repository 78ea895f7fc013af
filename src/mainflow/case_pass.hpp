#pragma once
// The two one-sided cases: the checking steps of one case, the question between the
// cases with the move of the one-sided reaction from E to F, and the conclusion.

#include "data/run.hpp"

namespace q4 {

// Reactions, dismembering, expected coefficients, equations and results of CaseLetter;
// ends the run at the first failed step; stores unknown 9 into ReactionE or ReactionF.
// Faulty diagrams end it only when the coach has not had them mended.
void case_pass(Run& run, OneSidedCase c);

// The question whether only the column of RF differs (FullRecheck false on "y").
void ask_reduced_pass(Run& run);

// Case F: unknown index 9 and 10 exchanged at the first unknown of every point of every
// chosen system, "RE" renamed "RF".
void move_one_sided_reaction(WorkingModel& m);

// RE and RF, the question which constraint works, and the completion code when the
// group is known; a practice run shows its summary instead and no code.
void conclusion(Run& run);

}  // namespace q4
