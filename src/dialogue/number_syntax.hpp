#pragma once
// A typed number: leading blanks, an optional sign, digits with an optional decimal point
// (at least one digit: "5." and ".5" are numbers, a lone "." or "-." is not), an optional
// exponent E or e with an optional sign and at least one digit; nothing after it, not even
// a blank. A comma, a letter or an empty line makes no number. A value the stored real
// cannot hold (beyond about 1.7e38) and an exponent of 4999 or more in magnitude are no
// numbers either; a value too small for a double reads as 0. Independent of the locale.

#include <optional>
#include <string_view>

namespace q4 {

inline constexpr double kLargestStoredReal = 1.7014118346e38;

// The value of the line, or nothing when it is not a number. Zero is never negative.
std::optional<double> parse_number(std::string_view line);

}  // namespace q4
