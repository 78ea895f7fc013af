#pragma once
// Practice: a body choice that cannot give nine independent equations, said in the
// student's words. Each system gives three equations, and those of a system made of
// bodies already chosen follow from theirs, so the choice needs three systems whose
// bodies are independent; "another system of bodies" does not exist at all.

#include <string>
#include <vector>

#include "data/run.hpp"
#include "practice/practice_record.hpp"

namespace q4 {

// How many of the nine equations the systems (codes 1..7, each at most once) can give
// independently: three per independent combination of bodies, 0..9.
int independent_equations(const std::vector<int>& systems);

// Why the choice fails, in sentences (what is missing and why, and which systems would
// mend it); empty when it can give nine independent equations. `other_marked`: the offer
// of another system of bodies was marked.
std::vector<std::string> body_choice_fault(const WorkingModel& m, bool other_marked);

// When the choice fails: an error panel with the sentences and a wait for ENTER, the
// sentences printed, a slip in `record`; true then (the choice is made again).
[[nodiscard]] bool refuse_body_choice(Run& run, PracticeRecord& record, bool other_marked);

}  // namespace q4
