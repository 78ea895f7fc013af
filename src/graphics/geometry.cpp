#include "graphics/geometry.hpp"

#include <cmath>

namespace q4 {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNudge = 1e-9;

int quarter_turns(int degrees, bool& exact) {
    const int reduced = ((degrees % 360) + 360) % 360;
    exact = reduced % 90 == 0;
    return reduced / 90;
}

}  // namespace

double cos_deg(int degrees) {
    bool exact = false;
    const int q = quarter_turns(degrees, exact);
    if (exact) {
        static constexpr double kCos[4] = {1.0, 0.0, -1.0, 0.0};
        return kCos[q];
    }
    return std::cos(degrees * kPi / 180.0);
}

double sin_deg(int degrees) {
    bool exact = false;
    const int q = quarter_turns(degrees, exact);
    if (exact) {
        static constexpr double kSin[4] = {0.0, 1.0, 0.0, -1.0};
        return kSin[q];
    }
    return std::sin(degrees * kPi / 180.0);
}

int trunc_px(double v) { return static_cast<int>(std::trunc(v + std::copysign(kNudge, v))); }

int round_half_even(double v) {
    double r = std::round(v);  // halves away from zero; bring an odd one back
    if (std::fabs(v - std::trunc(v)) == 0.5 && std::fmod(r, 2.0) != 0.0) r -= std::copysign(1.0, v);
    return static_cast<int>(r);
}

int trunc_degrees(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    double t = std::trunc(degrees);
    if (std::fabs(t) > 1e9) t = std::fmod(t, 360.0);
    return static_cast<int>(t);
}

}  // namespace q4
