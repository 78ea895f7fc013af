#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "dialogue/number_syntax.hpp"

namespace q4 {
namespace {

TEST(NumberSyntax, ValidLinesAndTheirValues) {
    struct Case {
        std::string line;
        double value;
    };
    const Case cases[] = {
        {"0.157", 0.157},  {"-2", -2},         {"+3", 3},          {"5.", 5},
        {".5", 0.5},       {"1e-2", 0.01},     {"   7", 7},        {"-.25", -0.25},
        {"2.5E+3", 2500},  {"0", 0},           {"-0", 0},          {"007.50", 7.5},
        {"1e0004", 1e4},   {"1.7e38", 1.7e38}, {"1e-4998", 0},     {"0e4998", 0},
        {"-1.7014118346e38", -kLargestStoredReal},
    };
    for (const Case& c : cases) {
        const std::optional<double> v = parse_number(c.line);
        ASSERT_TRUE(v.has_value()) << '"' << c.line << '"';
        EXPECT_DOUBLE_EQ(*v, c.value) << '"' << c.line << '"';
        EXPECT_FALSE(std::signbit(*v) && *v == 0) << '"' << c.line << "\" gave -0";
    }
}

TEST(NumberSyntax, InvalidLines) {
    const std::string cases[] = {
        "0,157", "7 ",   "",      "-",      "abc",     "1e",       "1e+",     "1.7e39",
        "1e5000", ".",   "-.",    "+",      " ",       "1-",       "--1",     "+-1",
        "e5",    "1e2.5", "1.2.3", "1 2",   "\t7",     "7x",       "0x10",    "inf",
        "nan",   "1e4999", "1e-4999", "1e99999999999999999999", "1.7015e38",
    };
    for (const std::string& line : cases)
        EXPECT_FALSE(parse_number(line).has_value()) << '"' << line << '"';
}

}  // namespace
}  // namespace q4
