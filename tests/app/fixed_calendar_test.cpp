// The calendar time of scripted runs: SOURCE_DATE_EPOCH fixes it, so that a script makes
// the same protocol at every run. Every q4 this test binary starts gets the tests' fixed
// time, the one the in-process runs have (support/recording_frontend.hpp).

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/command_line.hpp"
#include "support/recording_frontend.hpp"

namespace q4 {
namespace {

// Set before any test starts a q4: a binary's protocol then equals the in-process one.
const bool kFixedForChildren =
    setenv("SOURCE_DATE_EPOCH",
           std::to_string(testing::RecordingFrontend::kFixedWallClock).c_str(), 1) == 0;

TEST(SourceDateEpoch, OnlyDecimalSecondsFixTheClock) {
    ASSERT_TRUE(kFixedForChildren);
    struct Case {
        const char* value;
        std::optional<std::int64_t> fixed;
    };
    const Case cases[] = {
        {nullptr, std::nullopt}, {"", std::nullopt},          {"1798200000", 1798200000},
        {"0", 0},                {"-86400", -86400},          {"+5", 5},
        {"12a", std::nullopt},   {" 12", std::nullopt},       {"1e9", std::nullopt},
        {"-", std::nullopt},     {"9999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(source_date_epoch(c.value), c.fixed) << (c.value ? c.value : "(unset)");
}

}  // namespace
}  // namespace q4
