#pragma once
// Numbers as the JSON files of this program write them.

#include <charconv>
#include <string>

namespace q4 {

// Shortest decimal form that reads back to the same double; whole numbers without a point.
inline std::string json_number(double value) {
    if (value == 0) value = 0;  // no "-0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace q4
