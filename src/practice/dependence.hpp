#pragma once
// Which of the student's nine equations follows from which: a combination of the rows of
// his coefficient matrix that vanishes (a vector of its left null space, found by
// elimination), written as "уравнение 9 = уравнение 3 + 2 · уравнение 5". No dialogue
// here.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/working_model.hpp"

namespace q4 {

struct Combination {
    int left = 0;                               // the equation that follows from the others
    std::vector<std::pair<int, double>> terms;  // (equation, factor), by equation number
    // left and the equations of the terms, ascending.
    std::vector<int> equations() const;
};

// From columns 1..9 of rows 1..9: the combination of the rows that comes nearest to zero
// (exactly zero for a singular matrix), its last equation written as the sum of the
// others. None when the rows are clearly independent.
std::optional<Combination> dependent_combination(const Matrix& a);

// "уравнение 9 = уравнение 3 + 2 · уравнение 5"; when a factor of 2..12 on the left makes
// every factor whole, "3 · уравнение 3 = - уравнение 1 + 4 · уравнение 2"; otherwise
// three decimals. A factor of 1 is not written.
std::string combination_text(const Combination& c);

}  // namespace q4
