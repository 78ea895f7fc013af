#pragma once
// Numbers as the JSON files of this program write them.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace q4 {

// Shortest decimal form that reads back to the same double; whole numbers without a point.
// (By printf rather than std::to_chars, which the web build's library lacks for doubles.)
inline std::string json_number(double value) {
    if (value == 0) value = 0;  // no "-0"
    char buffer[64];
    // Whole numbers as they are (%g would give 1e+01 for 10).
    if (value == static_cast<double>(static_cast<long long>(value)) && value > -1e6 && value < 1e6) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

}  // namespace q4
