#include "mainflow/case_pass.hpp"

#include <gtest/gtest.h>

#include <string>

#include "bodies/body_systems.hpp"
#include "data/load_variant.hpp"
#include "group/completion_code.hpp"
#include "support/scripted_run.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::screens_are;
using testing::ScriptedRun;
using testing::text_at;

const testing::ScreenTest kConclusion =
    testing::shows(20, 11, "По знакам реакций RE и RF сделайте вывод");

TEST(Conclusion, ReactionsInNineCharactersWithTwoDecimals) {
    struct Case {
        double re, rf;
        const char* line;
    };
    for (const Case c : {Case{11.0417, -11.0417, "RE=      11.04,  RF=     -11.04"},
                         {0, 2.5, "RE=       0.00,  RF=       2.50"},
                         {-123456.7, 0.004, "RE=  -123456.70,  RF=       0.00"}}) {
        ScriptedRun r({""});
        r.run.model.ReactionE = c.re;
        r.run.model.ReactionF = c.rf;
        conclusion(r.run);
        ASSERT_TRUE(screens_are(r, {kConclusion}));
        EXPECT_TRUE(text_at(r.frame(1), 20, 14, c.line, 0x3F)) << c.re << " " << c.rf;
    }
}

TEST(Conclusion, PanelAndNoCodeWithoutTheGroupFile) {
    ScriptedRun r({""});
    r.run.model.PrintResults = true;
    r.run.model.ReactionE = -3;
    r.run.model.ReactionF = 4;
    conclusion(r.run);
    ASSERT_TRUE(screens_are(r, {kConclusion}));
    const TextScreen& s = r.frame(1);
    EXPECT_TRUE(area_attr(s, 16, 10, 63, 13, 0x3F));
    EXPECT_TRUE(area_attr(s, 1, 1, 80, 9, 0x1E));
    EXPECT_TRUE(area_attr(s, 1, 17, 80, 25, 0x1E));
    EXPECT_EQ(s.text_at(20, 10, 44), std::string(44, ' '));
    EXPECT_TRUE(text_at(s, 20, 11, "По знакам реакций RE и RF сделайте вывод", 0x3F));
    EXPECT_TRUE(text_at(s, 20, 12, "о том, в какой из  односторонних  связей", 0x3F));
    EXPECT_TRUE(text_at(s, 20, 13, "E или F возникает реакция.", 0x3F));
    EXPECT_TRUE(text_at(s, 20, 15, "Нажмите ", 0x3F));
    EXPECT_TRUE(text_at(s, 28, 15, "Enter", 0xBF));
    EXPECT_TRUE(text_at(s, 33, 15, ".", 0x3F));
    EXPECT_EQ(r.memory_printer.written, "");
}

TEST(Conclusion, CompletionCodeFollowsWhenTheGroupIsKnown) {
    ScriptedRun r({"", ""});
    WorkingModel& m = r.run.model;
    m.GroupFileFound = true;
    m.GroupKey1 = 123;
    m.GroupKey2 = -45;
    m.GroupCount = 2;
    m.GroupName.at(2) = "ТМ-12";
    m.GroupIndex = 2;
    m.Variant = 7;
    conclusion(r.run);
    ASSERT_TRUE(screens_are(r, {kConclusion, testing::shows(18, 12, "Группа:")}));
    const TextScreen& s = r.frame(2);
    EXPECT_TRUE(text_at(s, 18, 12, "Группа:  ТМ-12", 0x3F));
    EXPECT_TRUE(text_at(s, 18, 13,
                        "Код успешного выполнения задачи:  " +
                            completion_code_text(123, -45, 2, 7),
                        0x3F));
}

// Variant 1: E and K carry the reaction of E (index 9), F and N the reaction of F (10).
TEST(MoveOneSidedReaction, ExchangesNineAndTenAtTheFirstUnknownOfTheChosenSystems) {
    WorkingModel m;
    load_variant(m, 1);
    build_systems(m);
    m.ChosenCount = 3;
    m.ChosenSystem.at(1) = 3;
    m.ChosenSystem.at(2) = 4;
    m.ChosenSystem.at(3) = 6;
    // A 9 or 10 that is not the first unknown of its point stays where it is.
    m.PointUnknowns.at(6, 1) = UnknownList{};
    m.PointUnknowns.at(6, 1).at(1) = 3;
    m.PointUnknowns.at(6, 1).at(2) = 1;
    m.PointUnknowns.at(6, 1).at(3) = 9;
    m.PointUnknowns.at(6, 1).at(4) = 10;
    const WorkingModel before = m;

    move_one_sided_reaction(m);

    EXPECT_EQ(m.CaseLetter, OneSidedCase::F);
    for (int s = 1; s <= kSystemCount; ++s) {
        const bool chosen = s == 3 || s == 4 || s == 6;
        for (int p = 1; p <= m.PointCount.at(s); ++p) {
            const char letter = m.PointLetter.at(s, p);
            UnknownList want = before.PointUnknowns.at(s, p);
            if (chosen && (letter == 'E' || letter == 'K')) want.at(2) = 10;
            if (chosen && (letter == 'F' || letter == 'N')) want.at(2) = 9;
            EXPECT_EQ(m.PointUnknowns.at(s, p), want) << "system " << s << " point " << letter;
        }
    }
    EXPECT_EQ(m.PointUnknowns.at(6, 1).at(3), 9);
    EXPECT_EQ(m.PointUnknowns.at(6, 1).at(4), 10);
    EXPECT_EQ(before.PointUnknowns.at(4, 4).at(2), 9);  // E of the whole construction
    EXPECT_EQ(m.UnknownName.at(9), "RF");
    EXPECT_EQ(m.UnknownName.at(10), "RF");
    EXPECT_EQ(m.UnknownName.at(1), "XA");
    EXPECT_EQ(m.UnknownName.at(8), "YB");
}

}  // namespace
}  // namespace q4
