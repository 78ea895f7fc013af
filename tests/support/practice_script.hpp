#pragma once
// The typed lines of a whole practice run with slips in it: the correct student's run of
// a variant with a wrong picture, a wrong coefficient and a wrong free term put in, each
// named and mended by the practice coach, then the constraint that works and the ENTER
// of the summary at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/run_script.hpp"
#include "support/script_edits.hpp"

namespace q4::testing {

// The slips of this run in the correct student's script of variant 1 on the bodies plan:
// A of body 1 drawn as picture 2 (one force) and answered again after the error; XC of
// equation 3 in case E typed with its sign wrong; the free term of equation 8 (body 3 on
// Oy) in case F typed with the couple of body 3 in it; then the constraint that works
// and the ENTER of the summary.
inline std::vector<std::string> practice_script(const StudentVariant& v, const Plan& plan) {
    RunOptions opt;
    opt.printing = true;
    std::vector<std::string> lines = run_script(v, plan, opt);
    // Title, variant, printing and its ENTER, eight offers, the scheme page and "y"; then
    // the instructions of A and its picture 6: five ENTERs and "y".
    const std::size_t pick_a = 15;
    EXPECT_EQ(lines[pick_a + 5], "y");
    lines.erase(lines.begin() + pick_a, lines.begin() + pick_a + 6);
    insert(lines, pick_a, {"", "y"});
    // After the last point: the error panel and its scheme page, the list of the points to
    // answer again, then A: its instructions, picture 6, its scheme page.
    const auto count = std::find(lines.begin() + pick_a, lines.end(), "9");
    insert(lines, static_cast<std::size_t>(count - lines.begin()),
           {"", "", "", "", "", "", "", "", "", "y", ""});

    const Rows e = plan_rows(v, plan, 'E');
    const std::size_t e3 = numbers_at(lines, e[2]);
    insert(lines, e3 + 2, {typed_number(-e[2][2]), ""});
    const Rows f = plan_rows(v, plan, 'F');
    const std::size_t f8 = numbers_at(lines, f[7]);
    insert(lines, f8 + 9, {typed_number(f[7][9] - 10), ""});
    // At the conclusion the constraint whose reaction came out positive, then the ENTER
    // of the summary.
    lines.back() = solve_rows(plan_rows(v, plan, 'E'))->x[8] > 0 ? "E" : "F";
    lines.push_back("");
    return lines;
}

}  // namespace q4::testing
