#include "solution/solver.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace q4 {

namespace {

struct Position {
    int row, col;
};

void check_order(int n) {
    if (n < 1 || n > kSolverMax) index_fault(n, kSolverMax);
}

// The entry of largest magnitude in rows and columns from..n, searched row by row and left
// to right; a later entry wins only when strictly larger, so ties keep the earliest.
Position pivot_of(const SquareMatrix& m, int n, int from) {
    Position best{from, from};
    double largest = std::fabs(m.at(from, from));
    for (int r = from; r <= n; ++r)
        for (int c = from; c <= n; ++c)
            if (std::fabs(m.at(r, c)) > largest) {
                largest = std::fabs(m.at(r, c));
                best = {r, c};
            }
    return best;
}

void swap_rows(SquareMatrix& m, int a, int b, int from, int to) {
    for (int c = from; c <= to; ++c) std::swap(m.at(a, c), m.at(b, c));
}

void swap_cols(SquareMatrix& m, int a, int b, int from, int to) {
    for (int r = from; r <= to; ++r) std::swap(m.at(r, a), m.at(r, b));
}

}  // namespace

double determinant(int n, SquareMatrix m) {
    check_order(n);
    double sign = 1;
    for (int s = 1; s <= n - 1; ++s) {
        const Position p = pivot_of(m, n, s);
        if (m.at(p.row, p.col) == 0) return 0;
        // Columns before s are done with, so the exchanges need not reach them.
        if (p.row != s) {
            swap_rows(m, p.row, s, s, n);
            sign = -sign;
        }
        if (p.col != s) {
            swap_cols(m, p.col, s, s, n);
            sign = -sign;
        }
        for (int r = s + 1; r <= n; ++r) {
            const double f = m.at(r, s) / m.at(s, s);
            for (int w = s; w <= n; ++w) m.at(r, w) -= f * m.at(s, w);
        }
    }
    double d = sign;
    for (int k = 1; k <= n; ++k) d *= m.at(k, k);
    return d;
}

bool solve_system(int n, SquareMatrix m, SolverVector rhs, SolverVector& x) {
    check_order(n);
    // A column exchange renames the unknowns; the names are given back at the end.
    std::array<Position, kSolverMax> exchanged{};
    int exchange_count = 0;
    int k = 1;
    for (;; ++k) {
        const Position p = pivot_of(m, n, k);
        if (p.row > k) {
            swap_rows(m, k, p.row, 1, n);
            std::swap(rhs.at(k), rhs.at(p.row));
        }
        if (p.col > k) {
            exchanged.at(static_cast<std::size_t>(exchange_count++)) = {k, p.col};
            swap_cols(m, k, p.col, 1, n);
        }
        const double pivot = m.at(k, k);
        if (pivot != 0) {
            for (int j = k; j <= n; ++j) m.at(k, j) /= pivot;
            rhs.at(k) /= pivot;
            for (int i = k + 1; i <= n; ++i) {
                const double f = m.at(i, k);
                for (int j = k; j <= n; ++j) m.at(i, j) -= m.at(k, j) * f;
                rhs.at(i) -= rhs.at(k) * f;
            }
        }
        if (k == n || pivot == 0) break;
    }
    if (m.at(k, k) == 0) return false;

    SolverVector y = x;
    y.at(n) = rhs.at(n);
    for (int r = n - 1; r >= 1; --r) {
        y.at(r) = rhs.at(r);
        for (int j = r + 1; j <= n; ++j) y.at(r) -= m.at(r, j) * y.at(j);
    }
    for (int e = exchange_count - 1; e >= 0; --e) {
        const Position& pair = exchanged.at(static_cast<std::size_t>(e));
        std::swap(y.at(pair.row), y.at(pair.col));
    }
    x = y;
    return true;
}

}  // namespace q4
