#include "solution/equation_line.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/codes.hpp"

namespace q4 {

namespace {

constexpr double kLeftOut = 0.000001;  // below this a coefficient is no term
constexpr double kWholeReach = 0.001;  // this close to an integer, the integer is written

// Fixed point with the given decimals, without the locale: the protocol and the screen
// always show a decimal point. A zero is never written with a minus sign.
std::string fixed(double v, int decimals) {
    if (v == 0) v = 0;               // -0 becomes +0
    std::array<char, 400> buffer{};  // room for any double in fixed notation
#if defined(__cpp_lib_to_chars)
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                 std::chars_format::fixed, decimals);
    return std::string(buffer.data(), r.ptr);
#else
    // The web build's standard library has no floating-point to_chars; its C library
    // knows no locale but "C", so printf writes the point as the point there.
    const int n = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, v);
    return std::string(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
#endif
}

// The integer nearest to v (halves to even) when v lies within reach of it.
bool near_whole(double v, double& whole) {
    whole = std::nearbyint(v);
    return std::fabs(v - whole) <= kWholeReach;
}

// |v| as the equation line writes a number: whole when close to an integer.
std::string magnitude_text(double v) {
    double whole = 0;
    if (near_whole(v, whole)) return fixed(std::fabs(whole), 0);
    return coefficient_number(std::fabs(v));
}

}  // namespace

std::string cell_number(double v) {
    std::string s = fixed(v, 2);
    if (s.size() < 8) s.insert(0, 8 - s.size(), ' ');
    return s;
}

std::string coefficient_number(double v) { return fixed(v, 3); }

std::string equation_line(const Table1<double, 10>& row, const Table1<std::string, 10>& names) {
    std::string line = "    ";
    bool first = true;
    for (int c = 1; c <= kUnknownColumns; ++c) {
        const double a = row.at(c);
        if (std::fabs(a) < kLeftOut) continue;
        double whole = 0;
        const bool is_whole = near_whole(a, whole);
        // A coefficient shown as the integer 0 is no term either: "- 0 * XA" would be a
        // signed zero in the student's equation.
        if (is_whole && whole == 0) continue;
        line += a < 0 ? "- " : first ? "" : "+ ";
        if (!(is_whole && std::fabs(whole) == 1)) line += magnitude_text(a) + " * ";
        line += names.at(c) + " ";
        first = false;
    }
    const double b = row.at(kFreeTermColumn);
    double whole = 0;
    // A free term shown as 0 carries no sign, whatever tiny value it holds.
    if (near_whole(b, whole) && whole == 0) return line + "= 0";
    return line + "= " + (b < 0 ? "- " : "") + magnitude_text(b);
}

}  // namespace q4
