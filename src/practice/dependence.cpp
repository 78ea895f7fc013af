/*
 * Finds out whether the rows of the equation matrix depend on one another and writes the
 * dependence as a formula. Elimination reduces the rows while a second matrix records how each was
 * put together from the original equations; a row that shrinks to nearly nothing reveals the
 * dependence through its record. That record is solved for one equation, giving a Combination,
 * which is then turned into text with whole factors where possible.
 */
#include "practice/dependence.hpp"

#include <algorithm>
#include <cmath>

#include "data/codes.hpp"
#include "practice/slip_names.hpp"
#include "solution/equation_line.hpp"

namespace q4 {

namespace {

constexpr int kN = kEquationCount;

// The sign is dropped here because combination_text writes it between the terms. A factor within
// 0.001 of a whole number is shown as whole: 2.0004 becomes 2.
std::string factor_text(double f) {
    const double whole = std::nearbyint(f);
    return std::fabs(f - whole) <= 0.001 ? plain_number(std::fabs(whole))
                                         : coefficient_number(std::fabs(f));
}

}  // namespace

std::vector<int> Combination::equations() const {
    std::vector<int> es = {left};
    for (const auto& [e, f] : terms) es.push_back(e);
    std::sort(es.begin(), es.end());
    return es;
}

std::optional<Combination> dependent_combination(const Matrix& a) {
    double row[kN][kN], track[kN][kN];
    double scale = 0;
    for (int r = 0; r < kN; ++r)
        for (int c = 0; c < kN; ++c) {
            row[r][c] = a.at(r + 1, c + 1);
            // Starts as the identity. Throughout the elimination, row[r] equals the sum of the
            // original rows weighted by track[r], so both matrices must undergo the same
            // operations.
            track[r][c] = r == c ? 1 : 0;
            scale = std::max(scale, std::fabs(row[r][c]));
        }
    bool row_used[kN] = {}, col_used[kN] = {};
    // Eliminate with complete pivoting, keeping how each row was combined, until one row
    // is left or the rest is zero.
    for (int step = 0; step < kN - 1; ++step) {
        int pr = -1, pc = -1;
        double best = 0;
        for (int r = 0; r < kN; ++r)
            for (int c = 0; c < kN; ++c)
                if (!row_used[r] && !col_used[c] && std::fabs(row[r][c]) > best) {
                    best = std::fabs(row[r][c]);
                    pr = r;
                    pc = c;
                }
        // No pivot was found, or the best one is only rounding noise: the rows still unused are
        // already combinations of the used ones.
        if (pr < 0 || best <= 1e-12 * std::max(scale, 1.0)) break;
        for (int r = 0; r < kN; ++r) {
            // Pivot rows stay as they are; only the rows still unused are reduced.
            if (row_used[r] || r == pr) continue;
            const double f = row[r][pc] / row[pr][pc];
            for (int c = 0; c < kN; ++c) {
                row[r][c] -= f * row[pr][c];
                track[r][c] -= f * track[pr][c];
            }
        }
        row_used[pr] = col_used[pc] = true;
    }
    // The row left nearest to zero, relative to how much of the rows it took.
    int best_row = -1;
    double best_ratio = 0;
    for (int r = 0; r < kN; ++r) {
        if (row_used[r]) continue;
        double rest = 0, weight = 0;
        for (int c = 0; c < kN; ++c) {
            rest = std::max(rest, std::fabs(row[r][c]));
            weight = std::max(weight, std::fabs(track[r][c]));
        }
        // An unused row keeps its own weight of 1 in track, so weight is never zero. The floor on
        // scale covers a matrix of zeros, where the ratio becomes 0 and equation 1 is reported as
        // equal to 0.
        const double ratio = rest / (weight * std::max(scale, 1e-300));
        if (best_row < 0 || ratio < best_ratio) {
            best_row = r;
            best_ratio = ratio;
        }
    }
    // At most kN - 1 rows serve as pivots, so one is always left; a ratio above 0.001 means that
    // the equations are taken as independent.
    if (best_row < 0 || best_ratio > 1e-3) return std::nullopt;
    const double* lambda = track[best_row];
    double biggest = 0;
    for (int e = 0; e < kN; ++e) biggest = std::max(biggest, std::fabs(lambda[e]));
    Combination comb;
    // Searched from the highest number down, so the last equation that takes part is expressed
    // through earlier ones. Weights below a millionth of the biggest count as rounding.
    for (int e = kN - 1; e >= 0 && !comb.left; --e)
        if (std::fabs(lambda[e]) > 1e-6 * biggest) comb.left = e + 1;
    for (int e = 0; e < comb.left - 1; ++e) {
        // The weighted sum is zero, so moving the left equation across changes the signs: weights
        // -1, -2, 1 give equation 3 = equation 1 + 2 · equation 2.
        const double f = -lambda[e] / lambda[comb.left - 1];
        if (std::fabs(f) > 1e-4) comb.terms.emplace_back(e + 1, f);
    }
    return comb;
}

std::string combination_text(const Combination& c) {
    // Thirds and quarters read better as whole numbers with a factor on the left.
    int k = 1;
    // Takes the smallest multiplier up to 12 that makes every factor whole: 1/3 and 2/3 fail at 1
    // and 2 and become 1 and 2 at 3. If none fits, k stays 1 and the factors are written as they
    // are.
    for (int tried = 1; tried <= 12; ++tried) {
        bool whole = true;
        for (const auto& [e, f] : c.terms)
            whole = whole && std::fabs(f * tried - std::nearbyint(f * tried)) <= 0.001 * tried;
        if (whole) {
            k = tried;
            break;
        }
    }
    std::string s = (k > 1 ? std::to_string(k) + " · " : std::string()) + "уравнение " +
                    std::to_string(c.left) + " =";
    if (c.terms.empty()) return s + " 0";
    bool first = true;
    for (const auto& [e, f] : c.terms) {
        // The first term gets a sign only when it is negative; later ones always get one.
        s += f < 0 ? " - " : (first ? " " : " + ");
        const std::string factor = factor_text(f * k);
        if (factor != "1") s += factor + " · ";
        s += "уравнение " + std::to_string(e);
        first = false;
    }
    return s;
}

}  // namespace q4
