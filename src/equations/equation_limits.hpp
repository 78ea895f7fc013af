#pragma once
// The limits on the equations of one body system, checked after the ninth equation: at
// most three for a system, at most six for a system and the two that make it up.

#include "data/run.hpp"

namespace q4 {

using EquationCounts = PerSystem<int>;  // equations per system code 1..7

// The error that system s received more than three equations, on screen and printer,
// with its beep and wait for ENTER; the caller adds the correction message.
void more_than_three_error(Run& run, int s);

// When the equations of systems a, b and c add up to more than six: the error on screen
// and printer, the correction message, and the end of the run. Otherwise returns.
void system_count_check(Run& run, const EquationCounts& n, int a, int b, int c);

// Every system with more than three equations is reported in turn, each with the
// correction message; then the six triples (1,2,5), (1,3,6), (2,3,7), (1,7,4), (2,6,4),
// (3,5,4) whose three counts are all non-zero go through system_count_check. False when
// some system received more than three.
[[nodiscard]] bool check_equation_limits(Run& run, const EquationCounts& n);

}  // namespace q4
