#include "solution/equation_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace q4 {
namespace {

Table1<std::string, 10> names() {
    Table1<std::string, 10> n;
    const char* const all[] = {"XA", "YA", "XC", "YC", "XD", "YD", "XB", "YB", "RE", "RF"};
    for (int i = 1; i <= 10; ++i) n.at(i) = all[i - 1];
    return n;
}

// Coefficients of the first unknowns, the rest 0, and the free term.
Table1<double, 10> row_of(const std::vector<double>& coefficients, double free_term) {
    Table1<double, 10> r{};
    for (std::size_t i = 0; i < coefficients.size(); ++i)
        r.at(static_cast<int>(i) + 1) = coefficients[i];
    r.at(10) = free_term;
    return r;
}

TEST(EquationLine, Terms) {
    struct Case {
        std::vector<double> a;
        double b;
        std::string line;
    };
    const Case cases[] = {
        {{2, -1, 0, 0, 0, 0, 0, 0, 0.5}, -10, "    2 * XA - YA + 0.500 * RE = - 10"},
        {{-1, 3}, 4, "    - XA + 3 * YA = 4"},
        {{0.0000005, 1}, 2, "    YA = 2"},
        {{0.0000005, -1}, 2, "    - YA = 2"},
        {{2.0004, 2.002}, 1, "    2 * XA + 2.002 * YA = 1"},
        {{0.9996, -1.0004, -0.8660254}, 1, "    XA - YA - 0.866 * XC = 1"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, "    = 0"},
        {{0, 0, 1.9988}, 0, "    1.999 * XC = 0"},
        {{0.0012}, 0, "    0.001 * XA = 0"},
        {{1e20}, 1e20, "    100000000000000000000 * XA = 100000000000000000000"},
        // A coefficient shown as the integer 0 is no term and not the first one.
        {{-0.0004, 0.0009, 5}, 1, "    5 * XC = 1"},
        // Column 10 is the free term, never a term of its own.
        {{0, 0, 0, 0, 0, 0, 0, 0, 1, 7}, 7, "    RE = 7"},
    };
    for (const Case& c : cases) {
        Table1<double, 10> r = row_of(c.a, c.b);
        EXPECT_EQ(equation_line(r, names()), c.line) << c.line;
    }
}

TEST(EquationLine, FreeTerm) {
    struct Case {
        double b;
        std::string tail;
    };
    const Case cases[] = {
        {0, "= 0"},          {-0.0, "= 0"},       {-0.0001, "= 0"},
        {0.0004, "= 0"},     {-10, "= - 10"},     {7.9996, "= 8"},
        {-2.5, "= - 2.500"}, {0.0015, "= 0.002"}, {-12.3456, "= - 12.346"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equation_line(row_of({1}, c.b), names()), "    XA " + c.tail) << c.b;
}

TEST(EquationLine, NumberForms) {
    struct Case {
        double v;
        std::string cell, coefficient;
    };
    const Case cases[] = {
        {3.14159, "    3.14", "3.142"},
        {-10, "  -10.00", "-10.000"},
        {0, "    0.00", "0.000"},
        {-0.0, "    0.00", "0.000"},
        {123456.789, "123456.79", "123456.789"},
        {0.5, "    0.50", "0.500"},
        {-0.8660254, "   -0.87", "-0.866"},
        {11.0417, "   11.04", "11.042"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cell_number(c.v), c.cell) << c.v;
        EXPECT_EQ(coefficient_number(c.v), c.coefficient) << c.v;
    }
}

}  // namespace
}  // namespace q4
