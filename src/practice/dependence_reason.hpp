#pragma once
// Why the student's equations depend on each other, when it is plain from what he
// declared for them: the same equation twice, three moment equations about points on one
// line, a projection perpendicular to the line through two moment points, or the
// equation of a system as the sum of those of its parts.

#include <string>
#include <vector>

#include "practice/dependence.hpp"

namespace q4 {

// Why, when it is plain from the declared equations (EquationSystem, EquationTypes, the
// axes and the moment points): the same equation twice, three moment equations about
// points on one line, a projection perpendicular to the line through two moment points,
// or a system's equation as the sum of its parts'. Empty otherwise; one sentence each.
std::vector<std::string> dependence_reason(const WorkingModel& m, const Combination& c);

}  // namespace q4
