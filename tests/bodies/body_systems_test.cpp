#include <gtest/gtest.h>

#include <string>

#include "bodies/body_systems.hpp"
#include "data/load_variant.hpp"

namespace q4 {
namespace {

WorkingModel built(int v) {
    WorkingModel m;
    load_variant(m, v);
    build_systems(m);
    return m;
}

std::string letters(const WorkingModel& m, int s) {
    std::string out;
    for (int i = 1; i <= m.PointCount.at(s); ++i) out += m.PointLetter.at(s, i);
    return out;
}

std::string inner(const WorkingModel& m, int s) {
    std::string out;
    for (int i = 1; i <= m.InnerCount.at(s); ++i) out += m.InnerLetter.at(s, i);
    return out;
}

TEST(BodySystems, VariantOne) {
    const WorkingModel m = built(1);
    EXPECT_EQ(letters(m, 5), "AFCED");
    EXPECT_EQ(inner(m, 5), "C");
    EXPECT_EQ(letters(m, 6), "AFCDBKN");
    EXPECT_EQ(inner(m, 6), "FN");
    EXPECT_EQ(letters(m, 7), "CEDBKN");
    EXPECT_EQ(inner(m, 7), "DEK");
    EXPECT_EQ(letters(m, 4), "AFCEDBKN");
    EXPECT_EQ(inner(m, 4), "CDFNEK");
    EXPECT_EQ(m.LoadCount.at(4), 4);
    EXPECT_EQ(m.SystemName.at(4), "AFC + CED + DBKN");
    EXPECT_EQ(m.SystemName.at(5), "AFC + CED");
    EXPECT_EQ(m.SystemName.at(6), "AFC + DBKN");
    EXPECT_EQ(m.SystemName.at(7), "CED + DBKN");
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(m.InnerCount.at(s), 0);
    // Loads: body 1, then the two of body 2, then the couple of body 3.
    EXPECT_EQ(m.LoadValue.at(4, 1).at(1), 9);
    EXPECT_EQ(m.LoadValue.at(4, 2).at(2), -13.5);
    EXPECT_EQ(m.LoadValue.at(4, 3).at(1), 6.9282);
    EXPECT_EQ(m.LoadValue.at(4, 4).at(3), 10);
    EXPECT_EQ(m.LoadCount.at(7), 3);
    EXPECT_EQ(m.LoadXY.at(7, 3).at(1), 100);
}

TEST(BodySystems, SharedPointKeepsTheDataOfTheFirstSystem) {
    WorkingModel m;
    load_variant(m, 1);
    m.PointUnknowns.at(2, 1).at(2) = 7;  // C as body 2 sees it, made different on purpose
    const MergedSystem r = merge_systems(m, 1, 2);
    EXPECT_EQ(r.point_count, 5);
    EXPECT_EQ(r.points.at(3).letter, 'C');
    EXPECT_EQ(r.points.at(3).unknowns.at(2), 3);
    EXPECT_EQ(r.points.at(4).letter, 'E');
    EXPECT_EQ(r.points.at(4).kind, 12);
    EXPECT_EQ(r.points.at(4).xy.at(1), -9);
}

TEST(BodySystems, PairRuleAndLetterComparison) {
    struct Case {
        int variant, system;
        const char* points;
        const char* inner;
    };
    const Case cases[] = {
        {29, 5, "ANKCED", "CEK"},
        {29, 4, "ANKCEDFB", "CEKDFNEK"},  // E and K listed twice
        {22, 6, "ACODBFE", ""},
        {23, 6, "EACDBNKL", "EK"},
        {21, 6, "AFECDB", "FE"},          // same-letter ends found by the letter, once each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant) + " system " + std::to_string(c.system));
        const WorkingModel m = built(c.variant);
        EXPECT_EQ(letters(m, c.system), c.points);
        EXPECT_EQ(inner(m, c.system), c.inner);
    }
    EXPECT_EQ(built(29).InnerCount.at(4), 8);
}

TEST(BodySystems, EveryVariantStaysWithinTheLists) {
    for (int v = 1; v <= 30; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        const WorkingModel m = built(v);
        EXPECT_LE(m.PointCount.at(4), 9);
        EXPECT_LE(m.InnerCount.at(4), 8);
        EXPECT_LE(m.LoadCount.at(4), 5);
        EXPECT_EQ(m.LoadCount.at(4), m.LoadCount.at(1) + m.LoadCount.at(2) + m.LoadCount.at(3));
        // Every letter of the three bodies appears once in the whole construction.
        std::string all;
        for (int s = 1; s <= 3; ++s) all += letters(m, s);
        for (char l : all) EXPECT_NE(letters(m, 4).find(l), std::string::npos) << l;
        for (std::size_t i = 0; i < letters(m, 4).size(); ++i)
            EXPECT_EQ(letters(m, 4).find(letters(m, 4)[i]), i) << "duplicate " << letters(m, 4)[i];
    }
}

}  // namespace
}  // namespace q4
