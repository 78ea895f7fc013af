#include "practice/inferred_frame.hpp"

#include <cmath>
#include <numbers>

#include "data/codes.hpp"
#include "equations/expected_coefficients.hpp"

namespace q4 {

namespace {

constexpr double kTiny = 1e-9;

// One typed number as a linear function of the two unknowns of the frame (the moment
// point, or the axis's cosine and sine): value = base + g * first + h * second.
struct Entry {
    int column = 0;
    double base = 0, g = 0, h = 0;
    double typed = 0;
};

// The entries of the typed numbers that depend on the frame at all.
std::vector<Entry> entries(const WorkingModel& m, const EquationFrame& f, const TypedRow& typed) {
    std::vector<Entry> out;
    for (int c = 1; c <= kFreeTermColumn; ++c) {
        if (!typed.at(c)) continue;
        Entry e;
        e.column = c;
        e.typed = *typed.at(c);
        if (c < kFreeTermColumn) {
            const auto a = unknown_on(m, f.system, c);
            if (!a || !a->force()) continue;
            // (x - xm) fy - (y - ym) fx + couple, or fx cos + fy sin.
            if (f.moments()) {
                e.base = a->x * a->fy - a->y * a->fx + a->c;
                e.g = -a->fy;
                e.h = a->fx;
            } else {
                e.g = a->fx;
                e.h = a->fy;
            }
        } else {
            for (int k = 1; k <= m.LoadCount.at(f.system); ++k) {
                const Acting l = load_of(m, f.system, k);
                if (f.moments()) {
                    e.base -= l.x * l.fy - l.y * l.fx + l.c;
                    e.g += l.fy;
                    e.h -= l.fx;
                } else {
                    e.g -= l.fx;
                    e.h -= l.fy;
                }
            }
        }
        if (std::fabs(e.g) > kTiny || std::fabs(e.h) > kTiny) out.push_back(e);
    }
    return out;
}

struct Normal {
    double gg = 0, gh = 0, hh = 0, gr = 0, hr = 0;
    void add(const Entry& e) {
        const double r = e.typed - e.base;
        gg += e.g * e.g;
        gh += e.g * e.h;
        hh += e.h * e.h;
        gr += e.g * r;
        hr += e.h * r;
    }
    double det() const { return gg * hh - gh * gh; }
    // Two independent directions among the entries, not nearly parallel ones.
    bool fixes_both() const { return det() > 1e-6 * (gg + hh) * (gg + hh); }
};

// The least-squares pair when the entries other than column c fix it, c is among the
// entries, and every entry fits it within the tolerance.
std::optional<std::pair<double, double>> fitted(const std::vector<Entry>& es, int c) {
    Normal others, all;
    bool has_c = false;
    for (const Entry& e : es) {
        all.add(e);
        if (e.column == c)
            has_c = true;
        else
            others.add(e);
    }
    if (!has_c || !others.fixes_both()) return std::nullopt;
    const double d = all.det();
    const double first = (all.gr * all.hh - all.hr * all.gh) / d;
    const double second = (all.hr * all.gg - all.gr * all.gh) / d;
    for (const Entry& e : es)
        if (std::fabs(e.base + e.g * first + e.h * second - e.typed) > kCoefficientTolerance)
            return std::nullopt;
    return std::pair{first, second};
}

}  // namespace

std::optional<Slip> inferred_moment_point(const WorkingModel& m, const EquationFrame& f,
                                          const TypedRow& typed, int c) {
    if (!f.moments()) return std::nullopt;
    const auto q = fitted(entries(m, f, typed), c);
    if (!q || std::hypot(q->first - f.xm, q->second - f.ym) <= 1e-3) return std::nullopt;
    Slip s;
    s.kind = SlipKind::InferredPoint;
    s.point = letter_at(m, f.system, q->first, q->second);
    s.x = q->first;
    s.y = q->second;
    s.value = *typed.at(c);
    return s;
}

std::optional<Slip> inferred_axis(const WorkingModel& m, const EquationFrame& f,
                                  const TypedRow& typed, int c) {
    if (f.moments()) return std::nullopt;
    const auto d = fitted(entries(m, f, typed), c);
    if (!d || std::fabs(std::hypot(d->first, d->second) - 1) > 0.02) return std::nullopt;
    double degrees = std::atan2(d->second, d->first) * 180 / std::numbers::pi;
    if (degrees < 0) degrees += 360;
    const double declared = f.theta * 180 / std::numbers::pi;
    if (std::fabs(std::remainder(degrees - declared, 360.0)) < 0.5) return std::nullopt;
    Slip s;
    s.kind = SlipKind::InferredAxis;
    s.x = degrees;
    s.value = *typed.at(c);
    return s;
}

std::vector<Slip> diagnose_number(const WorkingModel& m, const EquationFrame& f,
                                  const TypedRow& typed, int c) {
    if (const auto s = inferred_moment_point(m, f, typed, c)) return {*s};
    if (const auto s = inferred_axis(m, f, typed, c)) return {*s};
    return fitting_slips(m, f, c, *typed.at(c));
}

}  // namespace q4
