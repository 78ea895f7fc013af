#pragma once
// The sentence that names one slip in the student's words: the unknown or the load, the
// axis or the moment point, what was done wrong, and never the correct number.

#include <string>
#include <vector>

#include "practice/slip.hpp"

namespace q4 {

// Column c (1..9 an unknown, 10 the free term) of an equation of frame f; `group` holds
// slips of one kind and subject that differ only in their details (which arm, which
// other point), all named. Starts with a small letter and ends with a full stop:
// "неверен знак момента XC относительно точки A."
std::string slip_sentence(const WorkingModel& m, const EquationFrame& f, int c,
                          const std::vector<Slip>& group);

}  // namespace q4
