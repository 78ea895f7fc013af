#pragma once
// The moment point, or the axis, that the student really used in an equation, read from
// the numbers he typed: a moment coefficient is linear in the moment point, a projection
// linear in the axis's cosine and sine, so the point (or direction) that fits the typed
// numbers is found by least squares. It is named only when the other typed numbers fix it
// by themselves and it then explains the wrong one as well.

#include <optional>

#include "practice/number_slips.hpp"

namespace q4 {

// The numbers of one equation as typed, columns 1..9 and the free term 10; empty where
// nothing was typed.
using TypedRow = Table1<std::optional<double>, 10>;

// A moment equation: the point Q that fits every typed number within the tolerance, when
// at least two typed numbers other than column c fix it, and Q is not the declared point.
// The slip is an InferredPoint with Q's letter when Q is a point of the system.
std::optional<Slip> inferred_moment_point(const WorkingModel& m, const EquationFrame& f,
                                          const TypedRow& typed, int c);

// A projection equation: the same for the direction of the axis (a unit direction); an
// InferredAxis with the angle in degrees, 0..360.
std::optional<Slip> inferred_axis(const WorkingModel& m, const EquationFrame& f,
                                  const TypedRow& typed, int c);

// The diagnosis of column c typed as typed.at(c): the inferred point or axis alone when
// there is one (it explains the whole equation), else the slips that fit the number.
std::vector<Slip> diagnose_number(const WorkingModel& m, const EquationFrame& f,
                                  const TypedRow& typed, int c);

}  // namespace q4
