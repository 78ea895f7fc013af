#pragma once
// Under the sanitizers a whole run costs ten times as much. The suites that play every
// variant through the whole dialogue then take every sixth variant (and the last): memory
// and undefined-behaviour faults stay in view, while the normal build still plays all 30.

namespace q4::testing {

#ifdef Q4_SANITIZED_BUILD
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif

// Whether whole runs of variant n belong to this build's test budget.
inline constexpr bool whole_runs_of(int n) { return !kSanitizedBuild || n % 6 == 1 || n == 30; }

}  // namespace q4::testing
