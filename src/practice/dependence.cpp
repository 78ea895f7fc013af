#include "practice/dependence.hpp"

#include <algorithm>
#include <cmath>

#include "data/codes.hpp"
#include "practice/equation_frame.hpp"
#include "practice/slip_text.hpp"
#include "solution/equation_line.hpp"

namespace q4 {

namespace {

constexpr int kN = kEquationCount;
constexpr double kParallel = 1e-6;
constexpr double kSamePoint = 1e-3;

// The bodies of each system code as bits.
constexpr int kBodies[kSystemCount + 1] = {0, 1, 2, 4, 7, 3, 5, 6};

std::string factor_text(double f) {
    const double whole = std::nearbyint(f);
    return std::fabs(f - whole) <= 0.001 ? plain_number(std::fabs(whole))
                                         : coefficient_number(std::fabs(f));
}

std::string numbers_text(const std::vector<int>& es) {
    std::string s;
    for (std::size_t i = 0; i < es.size(); ++i) {
        if (i) s += i + 1 == es.size() ? " и " : ", ";
        s += std::to_string(es[i]);
    }
    return s;
}

bool parallel(double a, double b) { return std::fabs(std::sin(a - b)) <= kParallel; }

bool same_point(const EquationFrame& a, const EquationFrame& b) {
    return std::hypot(a.xm - b.xm, a.ym - b.ym) <= kSamePoint;
}

// Equations alike in type and in axis direction or moment point.
bool alike(const EquationFrame& a, const EquationFrame& b) {
    if (a.moments() != b.moments()) return false;
    return a.moments() ? same_point(a, b) : parallel(a.theta, b.theta);
}

std::string name_of_point(const WorkingModel& m, const EquationFrame& f) {
    return point_name(m, f.system, f.xm, f.ym);
}

// One equation of the set whose system is made of the others' systems, all alike.
std::vector<std::string> sum_of_parts(const WorkingModel& m, const std::vector<int>& es,
                                      const std::vector<EquationFrame>& fs) {
    for (std::size_t whole = 0; whole < es.size(); ++whole) {
        int bodies = 0;
        bool fits = true;
        std::vector<int> parts;
        for (std::size_t i = 0; i < es.size() && fits; ++i) {
            if (i == whole) continue;
            const int b = kBodies[fs[i].system];
            fits = (bodies & b) == 0 && alike(fs[i], fs[whole]);
            bodies |= b;
            parts.push_back(es[i]);
        }
        if (fits && bodies == kBodies[fs[whole].system])
            return {"Уравнение " + std::to_string(es[whole]) + " для тела " +
                    m.SystemName.at(fs[whole].system) +
                    " складывается из таких же уравнений для его частей (" +
                    (parts.size() == 1 ? "уравнение " : "уравнения ") + numbers_text(parts) +
                    ")."};
    }
    return {};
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
        if (pr < 0 || best <= 1e-12 * std::max(scale, 1.0)) break;
        for (int r = 0; r < kN; ++r) {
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
        const double ratio = rest / (weight * std::max(scale, 1e-300));
        if (best_row < 0 || ratio < best_ratio) {
            best_row = r;
            best_ratio = ratio;
        }
    }
    if (best_row < 0 || best_ratio > 1e-3) return std::nullopt;
    const double* lambda = track[best_row];
    double biggest = 0;
    for (int e = 0; e < kN; ++e) biggest = std::max(biggest, std::fabs(lambda[e]));
    Combination comb;
    for (int e = kN - 1; e >= 0 && !comb.left; --e)
        if (std::fabs(lambda[e]) > 1e-6 * biggest) comb.left = e + 1;
    for (int e = 0; e < comb.left - 1; ++e) {
        const double f = -lambda[e] / lambda[comb.left - 1];
        if (std::fabs(f) > 1e-4) comb.terms.emplace_back(e + 1, f);
    }
    return comb;
}

std::string combination_text(const Combination& c) {
    // Thirds and quarters read better as whole numbers with a factor on the left.
    int k = 1;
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
        s += f < 0 ? " - " : (first ? " " : " + ");
        const std::string factor = factor_text(f * k);
        if (factor != "1") s += factor + " · ";
        s += "уравнение " + std::to_string(e);
        first = false;
    }
    return s;
}

std::vector<std::string> dependence_reason(const WorkingModel& m, const Combination& c) {
    const std::vector<int> es = c.equations();
    std::vector<EquationFrame> fs;
    for (int e : es) fs.push_back(frame_of_equation(m, e));
    bool one_system = true;
    for (const EquationFrame& f : fs) one_system = one_system && f.system == fs[0].system;
    const std::string body = m.SystemName.at(fs[0].system);

    if (es.size() == 2 && one_system && alike(fs[0], fs[1]))
        return {"Уравнения " + numbers_text(es) + " для тела " + body + " одинаковы: " +
                (fs[0].moments() ? "моменты относительно одной точки " + name_of_point(m, fs[0])
                                 : std::string("проекции на одну и ту же ось")) +
                "."};
    if (es.size() == 3 && one_system) {
        std::vector<std::size_t> moments, projections;
        for (std::size_t i = 0; i < 3; ++i) (fs[i].moments() ? moments : projections).push_back(i);
        if (moments.size() == 3) {
            const EquationFrame &p = fs[0], &q = fs[1], &r = fs[2];
            const double cross = (q.xm - p.xm) * (r.ym - p.ym) - (q.ym - p.ym) * (r.xm - p.xm);
            if (std::fabs(cross) <= kSamePoint)
                return {"Три уравнения моментов для тела " + body + " (" + numbers_text(es) +
                        ") составлены относительно точек " + name_of_point(m, p) + ", " +
                        name_of_point(m, q) + " и " + name_of_point(m, r) +
                        ", лежащих на одной прямой: такие уравнения зависимы."};
        }
        if (moments.size() == 2) {
            const EquationFrame &p = fs[moments[0]], &q = fs[moments[1]], &x = fs[projections[0]];
            const double dx = q.xm - p.xm, dy = q.ym - p.ym;
            const double length = std::hypot(dx, dy);
            if (length > kSamePoint &&
                std::fabs(std::cos(x.theta) * dx + std::sin(x.theta) * dy) <= kParallel * length)
                return {"Ось проекций уравнения " + std::to_string(es[projections[0]]) +
                        " перпендикулярна прямой через точки моментов " + name_of_point(m, p) +
                        " и " + name_of_point(m, q) + " (уравнения " +
                        numbers_text({es[moments[0]], es[moments[1]]}) +
                        "): такие три уравнения зависимы."};
        }
    }
    if (!one_system) return sum_of_parts(m, es, fs);
    return {};
}

}  // namespace q4
