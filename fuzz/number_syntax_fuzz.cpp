// libFuzzer target: any line given to the number syntax. A line it takes must match the
// grammar as a second, plain reading of it sees it, and its value must be the one the C
// library reads from the same digits; a line it refuses must break the grammar or lie
// beyond the stored real.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/number_syntax.hpp"
#include "fuzz_check.hpp"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// The grammar once more, without the number syntax's own code: blanks, sign, digits with
// at most one point and at least one digit, an exponent with at least one digit.
struct Shape {
    bool matches = false;
    std::string body;  // the line without its leading blanks
    long exponent_digits_value = 0;  // saturated at 100000
};

Shape shape_of(std::string_view s) {
    Shape out;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    out.body = std::string(s.substr(i));
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return out;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i == s.size() || !digit(s[i])) return out;
        while (i < s.size() && digit(s[i])) {
            if (out.exponent_digits_value < 100000)
                out.exponent_digits_value = out.exponent_digits_value * 10 + (s[i] - '0');
            ++i;
        }
    }
    out.matches = i == s.size();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::optional<double> v = q4::parse_number(line);
    const Shape shape = shape_of(line);
    if (!v) {
        // Refused: the grammar fails, the exponent is too long, or the value too large.
        if (!shape.matches || shape.exponent_digits_value >= 4999) return 0;
        const double c = std::strtod(shape.body.c_str(), nullptr);
        FUZZ_CHECK(std::fabs(c) > q4::kLargestStoredReal * (1 - 1e-12) || std::isinf(c),
                   "a well-formed, small number was refused");
        return 0;
    }
    FUZZ_CHECK(shape.matches, "a line outside the grammar was taken as a number");
    FUZZ_CHECK(shape.exponent_digits_value < 4999, "an exponent of 4999 or more was taken");
    FUZZ_CHECK(std::isfinite(*v), "the value is not finite");
    FUZZ_CHECK(std::fabs(*v) <= q4::kLargestStoredReal, "the value exceeds the stored real");
    FUZZ_CHECK(!(*v == 0 && std::signbit(*v)), "negative zero");
    // strtod reads the same grammar (and more); in the C locale, as the fuzzer runs.
    const double c = std::strtod(shape.body.c_str(), nullptr);
    if (std::fabs(c) < 1e-300) {
        FUZZ_CHECK(std::fabs(*v) < 1e-300, "a vanishing value read as a real one");
    } else {
        FUZZ_CHECK(std::fabs(*v - c) <= std::fabs(c) * 1e-15, "the value differs from strtod's");
    }
    return 0;
}
