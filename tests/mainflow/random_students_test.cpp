// Random students through whole runs of random variants (tests/support/random_student.hpp):
// every run ends with status 0 or 3, nothing else is thrown, nothing loops without
// reading, and the protocol is whole lines. Q4_RANDOM_STUDENTS=N runs N of them (100 by
// default) and Q4_RANDOM_SEED=S starts at seed S; a failure names its seed, so that
// Q4_RANDOM_SEED=S alone runs that student again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/dialogue_trial.hpp"
#include "support/process.hpp"
#include "support/test_budget.hpp"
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
        env_number("Q4_RANDOM_STUDENTS",
                   env_number("Q4_RANDOM_SEED", 0) ? 1 : (testing::kSanitizedBuild ? 20 : 100));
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

std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RandomStudents, TheProgramItselfEndsAsTheRunInProcessDid) {
    // The lines of random students as scripts for q4 itself, with a protocol file and a
    // recording: the same status, the same protocol, and a recording that ends with it.
    // Without a recording nobody sees the screens and q4 draws none: the run must end
    // the same all the same.
    TempDir dir;
    const auto group_file = testing::trial_group_file(dir.path() / "q-4.dat.trial");
    int compared = 0;
    const int wanted = testing::kSanitizedBuild ? 5 : 25;
    for (std::uint64_t seed = 1; compared < wanted; ++seed) {
        testing::SeededChoices choices(seed);
        const testing::TrialOutcome t = testing::random_trial(choices, group_file);
        ASSERT_TRUE(t.failure.empty()) << "seed " << seed << ": " << t.failure;
        if (!t.scriptable) continue;
        ++compared;
        const auto run_dir = dir.path() / ("run" + std::to_string(seed));
        std::filesystem::create_directories(run_dir);
        if (t.group_file) std::filesystem::copy_file(group_file, run_dir / "q-4.dat");
        {
            std::ofstream script(run_dir / "s.txt", std::ios::binary);
            for (const std::string& l : t.typed) script << l << '\n';
        }
        const int status = testing::run_process(
            {Q4_BINARY, "--script", "s.txt", "--printer", "p.txt", "--record", "rec"}, run_dir);
        EXPECT_EQ(status, t.status) << "seed " << seed << " (" << t.what << ")";
        EXPECT_EQ(file_text(run_dir / "p.txt"), t.protocol) << "seed " << seed << " (" << t.what << ")";
        const int unseen_status = testing::run_process(
            {Q4_BINARY, "--script", "s.txt", "--printer", "unseen.txt"}, run_dir);
        EXPECT_EQ(unseen_status, t.status) << "seed " << seed << " without a recording";
        EXPECT_EQ(file_text(run_dir / "unseen.txt"), t.protocol) << "seed " << seed << " without a recording";
        const std::string events = file_text(run_dir / "rec/events.txt");
        EXPECT_TRUE(events.ends_with("end " + std::to_string(status) + "\n"))
            << "seed " << seed << ": the recording ends " << events.substr(events.size() > 40 ? events.size() - 40 : 0);
    }
}

}  // namespace
}  // namespace q4
