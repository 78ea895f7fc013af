#pragma once
// The blocks of the protocol that keep what the student declared, printed (when printing
// is on) once a step has taken his answers: the chosen body systems, the diagrams of a
// case and the nine declared equations of a case. Their lines are printer/protocol_lines'.

#include "data/run.hpp"

namespace q4 {

void print_chosen_systems(Run& run);
// The diagrams of the current case, as they stand once every check passed.
void print_diagrams(Run& run);
// The system, type and axis or moment point of equations 1..9 of the current case.
void print_declared_equations(Run& run);

}  // namespace q4
