#pragma once
// Edits of a correct student's script, for runs that go wrong in a planned way: where an
// equation's numbers are typed, and lines put in there.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/run_script.hpp"

namespace q4::testing {

// Where the ten numbers of `row` stand in the script: the last place they are typed.
inline std::size_t numbers_at(const std::vector<std::string>& lines, const Row& row) {
    for (std::size_t i = lines.size() - 10; i-- > 0;) {
        bool all = true;
        for (std::size_t c = 0; c < 10 && all; ++c) all = lines[i + c] == typed_number(row[c]);
        if (all) return i;
    }
    ADD_FAILURE() << "row not in the script";
    return 0;
}

inline void insert(std::vector<std::string>& lines, std::size_t at, std::vector<std::string> what) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), what.begin(), what.end());
}

}  // namespace q4::testing
