#include "reactions/dismembering.hpp"

#include <gtest/gtest.h>

#include "check_run.hpp"

namespace q4 {
namespace {

using testing::CheckRun;
using testing::screens_are;
using testing::ScreenTest;
using testing::text_at;

const ScreenTest kDismembering = testing::shows(25, 9, "Ошибка при расчленении конструкции");

TEST(Dismembering, SameJointAnsweredAlikeIsAnError) {
    CheckRun r({1, 2}, 2);
    r.answer(2, 'C', 6);  // body 1 shows 6 too
    r.dismembering();

    ASSERT_TRUE(screens_are(r.sr, {kDismembering}));
    const TextScreen& s = r.sr.frame(1);
    EXPECT_TRUE(testing::area_attr(s, 19, 8, 63, 11, 0x4E));
    EXPECT_TRUE(testing::area_attr(s, 19, 13, 63, 13, 0x4E));
    EXPECT_TRUE(text_at(s, 18, 9, " ", 0x1E));
    EXPECT_TRUE(text_at(s, 19, 14, " ", 0x1E));
    EXPECT_TRUE(text_at(s, 25, 9, "Ошибка при расчленении конструкции", 0x4E));
    EXPECT_TRUE(text_at(s, 25, 10, "в точке  C", 0x4E));
    EXPECT_TRUE(text_at(s, 25, 12, "Нажмите ", 0x4E));
    EXPECT_EQ(r.sr.beeps(), 1);
    EXPECT_FALSE(r.dismember_ok);
    EXPECT_TRUE(r.step_ok);  // not this check's answer
    EXPECT_EQ(r.colour(1, 'C'), 12);
    EXPECT_EQ(r.colour(2, 'C'), 12);
    EXPECT_EQ(r.colour(2, 'D'), 10);
    EXPECT_EQ(r.printed(), "Ошибка при расчленении конструкции\nв точке  C\n\n");
}

TEST(Dismembering, PicturesAndAnglesAtAJoint) {
    struct Case {
        int code1;
        double a1, b1;
        int code2;
        double a2, b2;
        bool ok;
    };
    const Case cases[] = {
        {6, 0, 0, 9, 0, 0, true},
        {6, 0, 0, 6, 0, 0, false},
        {1, 0, 0, 1, 0, 0, false},  // no reaction has no opposite
        {7, 0, 0, 8, 0, 0, true},
        {26, 30, 0, 26, 210, 0, true},
        {26, 210, 0, 26, 30, 0, true},
        {26, 30, 0, 26, 200, 0, false},
        {26, 30, 0, 26, 210.009, 0, true},
        {26, 30, 0, 26, 210.02, 0, false},
        {27, 30, 0, 28, 210, 0, true},
        {27, 30, 0, 27, 210, 0, false},
        {29, 30, 120, 29, 210, 300, true},
        {29, 30, 120, 29, 210, 120, false},
        {29, 30, 120, 29, 200, 300, false},
        {30, 350, 80, 31, 170, 260, true},
        {26, 30, 0, 4, 0, 0, false},
    };
    for (const Case& c : cases) {
        CheckRun r({1, 2}, c.ok ? 0 : 2);
        r.answer(1, 'C', c.code1, c.a1, c.b1);
        r.answer(2, 'C', c.code2, c.a2, c.b2);
        r.dismembering();
        EXPECT_EQ(r.dismember_ok, c.ok)
            << c.code1 << " at " << c.a1 << ", " << c.b1 << " against " << c.code2 << " at "
            << c.a2 << ", " << c.b2;
        EXPECT_TRUE(screens_are(r.sr, c.ok ? std::vector<ScreenTest>{}
                                           : std::vector<ScreenTest>{kDismembering}))
            << c.code1 << " against " << c.code2;
    }
}

TEST(Dismembering, OneSidedEndsByCase) {
    struct Case {
        char case_letter;
        int s1, s2;
        const char* error;  // the letter named, or empty
    };
    const Case cases[] = {
        {'E', 2, 3, "в точке  K"},  // E and K work in case E
        {'F', 2, 3, ""},
        {'F', 1, 3, "в точке  N"},  // F and N work in case F
        {'E', 1, 3, ""},
    };
    for (const Case& c : cases) {
        const bool error = c.error[0] != '\0';
        CheckRun r({c.s1, c.s2}, error ? 2 : 0, c.case_letter);
        // Both ends pushing the same way.
        r.answer(2, 'E', 2);
        r.answer(3, 'K', 2);
        r.answer(1, 'F', 4);
        r.answer(3, 'N', 4);
        r.dismembering();
        EXPECT_EQ(r.dismember_ok, !error) << "case " << c.case_letter << ", " << c.s1;
        if (error && screens_are(r.sr, {kDismembering})) {
            EXPECT_TRUE(text_at(r.sr.frame(1), 25, 10, c.error, 0x4E)) << c.case_letter;
        }
    }
}

TEST(Dismembering, NestedPairsAndInnerPointsAreLeftAlone) {
    // Body 2 and bodies 2 + 3 meet at C drawn alike: the nested check's business.
    CheckRun nested({2, 7}, 0);
    nested.answer(7, 'C', 9);
    nested.dismembering();
    EXPECT_TRUE(nested.dismember_ok);

    // C is inside bodies 1 + 2 and carries nothing there; bodies 1 + 3 show it from
    // outside. Only D, outside both, is compared.
    for (char c : {'E', 'F'}) {
        CheckRun pairs({5, 6}, 0, c);
        pairs.dismembering();
        EXPECT_TRUE(pairs.dismember_ok) << "case " << c;
    }
    CheckRun wrong_d({5, 6}, 2);
    wrong_d.answer(6, 'D', 6);
    wrong_d.dismembering();
    EXPECT_FALSE(wrong_d.dismember_ok);
    EXPECT_TRUE(text_at(wrong_d.sr.frame(1), 25, 10, "в точке  D", 0x4E));
}

TEST(Dismembering, EveryFaultyJointIsReported) {
    CheckRun r({1, 2, 3}, 4);
    r.answer(2, 'C', 6);
    r.answer(3, 'D', 6);
    r.dismembering();
    ASSERT_TRUE(screens_are(r.sr, {kDismembering, kDismembering}));
    // Body 2 against body 1 comes before body 3 against body 2.
    EXPECT_TRUE(text_at(r.sr.frame(1), 25, 10, "в точке  C", 0x4E));
    EXPECT_TRUE(text_at(r.sr.frame(2), 25, 10, "в точке  D", 0x4E));
    EXPECT_EQ(r.printed(),
              "Ошибка при расчленении конструкции\nв точке  C\n\n"
              "Ошибка при расчленении конструкции\nв точке  D\n\n");
}

}  // namespace
}  // namespace q4
