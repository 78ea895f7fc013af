#include "practice/slip_names.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace q4 {

std::string plain_number(double v) {
    std::array<char, 400> buf{};  // room for any double in fixed notation, whatever the locale
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 3);
    std::string s(buf.data(), r.ptr);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string point_name(const WorkingModel& m, int s, double x, double y) {
    if (const char letter = letter_at(m, s, x, y)) return std::string(1, letter);
    return "(" + plain_number(x) + ", " + plain_number(y) + ")";
}

std::string load_name(const WorkingModel& m, const Acting& load) {
    if (!load.force()) return "пара сил с моментом " + plain_number(std::fabs(load.c));
    std::string at = "(" + plain_number(load.x) + ", " + plain_number(load.y) + ")";
    for (int b = 1; b <= 3; ++b)
        if (const char letter = letter_at(m, b, load.x, load.y)) at = std::string(1, letter);
    return "сила " + plain_number(std::hypot(load.fx, load.fy)) + " в точке " + at;
}

}  // namespace q4
