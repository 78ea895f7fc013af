#include <gtest/gtest.h>

#include "support/scripted_run.hpp"

namespace q4 {
namespace {

// After the printer question the chosen variant is in the working model with its seven
// body systems, ready for the body choice.
TEST(PrepareVariant, TheAcceptedVariantIsLoadedAndItsSystemsBuilt) {
    testing::ScriptedRun r({"", "1", "", "n"});  // "n" leaves at the first offer
    EXPECT_EQ(r.finish(), 0);
    const WorkingModel& m = r.run.model;
    EXPECT_EQ(m.Variant, 1);
    EXPECT_EQ(m.SystemName.at(1), "AFC");
    EXPECT_EQ(m.SystemName.at(4), "AFC + CED + DBKN");
    EXPECT_EQ(m.PointCount.at(4), 8);
    EXPECT_EQ(m.InnerCount.at(4), 6);
    EXPECT_EQ(m.UnknownName.at(9), "RE");
    EXPECT_TRUE(m.FullRecheck);
    EXPECT_TRUE(m.AskAxes);
}

}  // namespace
}  // namespace q4
