#include "practice/slip_names.hpp"

#include <cmath>

#include "solution/equation_line.hpp"

namespace q4 {

std::string plain_number(double v) {
    std::string s = coefficient_number(v);  // three decimals, whatever the locale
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
