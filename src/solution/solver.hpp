#pragma once
// The student's system of equations: its determinant (dependence test) and its solution,
// both by Gaussian elimination with complete pivoting.

#include "platform/one_based.hpp"

namespace q4 {

inline constexpr int kSolverMax = 9;
inline constexpr double kDependencyThreshold = 1e-5;

using SquareMatrix = Table2<double, kSolverMax, kSolverMax>;
using SolverVector = Table1<double, kSolverMax>;

// Determinant of the leading n x n block (1 <= n <= 9, else std::out_of_range); the
// argument is a copy. A system is dependent when the magnitude is below
// kDependencyThreshold; exactly 0 when the pivot search meets only zeros.
double determinant(int n, SquareMatrix m);

// Solves the leading n x n system; writes x[1..n] and returns true, or returns false and
// leaves x untouched when a zero pivot is met. Entries of x past n are never touched. An
// order outside 1..9 fails loudly (std::out_of_range).
bool solve_system(int n, SquareMatrix m, SolverVector rhs, SolverVector& x);

}  // namespace q4
