// Random students through whole runs of random variants (tests/support/random_student.hpp):
// every run ends with status 0 or 3, nothing else is thrown, nothing loops without
// reading, and the protocol is whole lines. Q4_RANDOM_STUDENTS=N runs N of them (100 by
// default) and Q4_RANDOM_SEED=S starts at seed S; a failure names its seed, so that
// Q4_RANDOM_SEED=S alone runs that student again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/dialogue_trial.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

using testing::TempDir;

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

TEST(RandomStudents, EveryRunEndsSoundly) {
    TempDir dir;
    const auto group_file = testing::trial_group_file(dir.path() / "q-4.dat");
    const std::uint64_t first = env_number("Q4_RANDOM_SEED", 1);
    // A seed given alone runs that student again; with a count, that many from it on.
    const std::uint64_t count =
        env_number("Q4_RANDOM_STUDENTS", env_number("Q4_RANDOM_SEED", 0) ? 1 : 100);
    int ended_0 = 0, ended_3 = 0, to_the_end = 0, past_half = 0;
    for (std::uint64_t seed = first; seed < first + count; ++seed) {
        testing::SeededChoices choices(seed);
        const testing::TrialOutcome t = testing::random_trial(choices, group_file, dir.path() / "rec");
        if (!t.failure.empty()) {
            std::string lines;
            for (const std::string& l : t.typed) lines += "  [" + l + "]\n";
            FAIL() << "seed " << seed << " (" << t.what << "): " << t.failure << "\nlines typed:\n"
                   << lines;
        }
        (t.status == 0 ? ended_0 : ended_3) += 1;
        to_the_end += t.depth >= 1.0;
        past_half += t.depth >= 0.5;
    }
    RecordProperty("ended_with_0", ended_0);
    RecordProperty("ended_with_3", ended_3);
    RecordProperty("through_the_whole_run", to_the_end);
    RecordProperty("past_half_of_the_run", past_half);
}

}  // namespace
}  // namespace q4
