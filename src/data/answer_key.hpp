#pragma once
// The instructor's answer key: the one-sided reactions RE (case E) and RF (case F) of a
// variant, from the nine equilibrium equations of its three bodies (projections on x and y,
// moments about each body's first point). Every reaction is taken in the positive direction
// of its kind on the lower-numbered body of a joint and opposite on the other body; the ends
// of a one-sided constraint take the fixed senses of their kinds (12 +x, 13 +y, 14 -x, 15 -y).
// This is deliberately small and separate from the solver of the student's system.

#include <optional>

#include "data/variant_book.hpp"
#include "data/working_model.hpp"

namespace q4 {

using Solution9 = Table1<double, 9>;

// Rows 3b-2, 3b-1, 3b belong to body b; columns 1..8 are unknowns 1..8, column 9 the
// one-sided reaction of the case, column 10 the free term (right-hand side).
Matrix equilibrium_equations(const WorkingModel& m, OneSidedCase c);

// Gaussian elimination with partial pivoting; empty when the matrix is singular.
std::optional<Solution9> solve_partial_pivoting(Matrix a);

struct AnswerKey {
    std::optional<Solution9> case_e;
    std::optional<Solution9> case_f;
    // 'E' or 'F' when exactly one of RE, RF is positive, '?' otherwise.
    char works = '?';
    double RE() const { return case_e ? case_e->at(9) : 0.0; }
    double RF() const { return case_f ? case_f->at(9) : 0.0; }
};

// Reads bodies 1..3 of a model filled by load_variant.
AnswerKey answer_key(const WorkingModel& m);
AnswerKey answer_key_of_variant(int v, const VariantBook& book = built_in_book());

}  // namespace q4
