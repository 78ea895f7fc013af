#pragma once
// A typed number: leading blanks, an optional sign, digits with an optional decimal point
// (at least one digit), an optional exponent; nothing after it. A value the stored real
// cannot hold (beyond about 1.7e38) is not a number either.

#include <optional>
#include <string_view>

namespace q4 {

inline constexpr double kLargestStoredReal = 1.7014118346e38;

std::optional<double> parse_number(std::string_view line);

}  // namespace q4
