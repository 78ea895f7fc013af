#include "dialogue/number_syntax.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace q4 {

namespace {

// The reader of the typed line held the exponent in a word; one of 4999 or more could not
// be scaled, so such a line was never a number, whatever its digits.
constexpr long kExponentLimit = 4999;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The whole of text as a double, without the locale.
std::errc read_double(const std::string& text, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end != text.data() + text.size() ? std::errc::invalid_argument
                                                                 : ec;
#else
    // The web build's standard library has no floating-point from_chars; its C library
    // knows no locale but "C", so strtod reads the point as the point there.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::errc::invalid_argument;
    return errno == ERANGE ? std::errc::result_out_of_range : std::errc{};
#endif
}

struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    bool more() const { return at < text.size(); }
    char peek() const { return more() ? text[at] : '\0'; }
    bool take(std::string_view any_of) {
        if (!more() || any_of.find(text[at]) == std::string_view::npos) return false;
        ++at;
        return true;
    }
    std::size_t digits() {
        const std::size_t from = at;
        while (more() && is_digit(text[at])) ++at;
        return at - from;
    }
};

// The decimal order of the first significant digit of the mantissa (12.5 -> 1, 0.05 -> -2),
// or nothing when every digit is zero.
std::optional<long> leading_order(std::string_view mantissa) {
    const std::size_t point = mantissa.find('.');
    const std::size_t int_end = point == std::string_view::npos ? mantissa.size() : point;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] == '.' || mantissa[i] == '0') continue;
        if (i < int_end) return static_cast<long>(int_end - i) - 1;
        return -static_cast<long>(i - point);
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> parse_number(std::string_view line) {
    Cursor c{line};
    while (c.peek() == ' ') ++c.at;
    const bool negative = c.peek() == '-';
    c.take("+-");

    const std::size_t mantissa_from = c.at;
    std::size_t digit_count = c.digits();
    if (c.take(".")) digit_count += c.digits();
    // A lone point carries no digit, so it is no number.
    if (digit_count == 0) return std::nullopt;
    const std::string_view mantissa = line.substr(mantissa_from, c.at - mantissa_from);

    long exponent = 0;
    if (c.take("Ee")) {
        const bool exponent_negative = c.peek() == '-';
        c.take("+-");
        if (!is_digit(c.peek())) return std::nullopt;
        while (c.more() && is_digit(c.peek())) {
            // Saturate: past the limit the digits no longer matter.
            if (exponent < kExponentLimit) exponent = exponent * 10 + (c.peek() - '0');
            ++c.at;
        }
        if (exponent_negative) exponent = -exponent;
    }
    if (c.more()) return std::nullopt;
    if (std::labs(exponent) >= kExponentLimit) return std::nullopt;

    const std::optional<long> order = leading_order(mantissa);
    if (!order) return 0.0;  // all zeros, whatever the sign or exponent
    const long magnitude = *order + exponent;
    if (magnitude > 38) return std::nullopt;  // beyond any stored real
    if (magnitude < -330) return 0.0;         // below any double, stored as zero

    const std::string digits = std::string(mantissa) + "e" + std::to_string(exponent);
    double value = 0;
    const std::errc ec = read_double(digits, value);
    if (ec == std::errc::result_out_of_range) return 0.0;  // only a vanishing value is left
    if (ec != std::errc{}) return std::nullopt;
    if (value > kLargestStoredReal) return std::nullopt;
    // The stored real has no negative zero: "-0" is plain 0.
    if (value == 0) return 0.0;
    return negative ? -value : value;
}

}  // namespace q4
