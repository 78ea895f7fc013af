#include "reactions/reaction_checks.hpp"

#include <gtest/gtest.h>

#include "check_run.hpp"
#include "reactions/dismembering.hpp"
#include "reactions/picture_rules.hpp"

namespace q4 {
namespace {

using testing::CheckRun;
using testing::screens_are;
using testing::shows;
using testing::text_at;

const testing::ScreenTest kKindError = shows(24, 10, "неверно показаны реакции в точке");
const testing::ScreenTest kAbsentReaction = shows(27, 10, "реакция в точке");
const testing::ScreenTest kNestedMismatch = shows(25, 9, "нет соответствия между направлениями");

void run_checks(CheckRun& r) {
    r.kinds();
    r.absent();
    r.nested();
}

TEST(ReactionChecks, CorrectDiagramsPassInBothCases) {
    for (char c : {'E', 'F'}) {
        CheckRun r({1, 2, 3, 5, 6, 7, 4}, 0, c);
        run_checks(r);
        r.dismembering();
        EXPECT_TRUE(r.step_ok) << "case " << c;
        EXPECT_TRUE(r.dismember_ok) << "case " << c;
        EXPECT_EQ(r.sr.frames(), 0) << "case " << c;
        EXPECT_EQ(r.printed(), "") << "case " << c;
    }
}

TEST(ReactionChecks, WrongKindShowsPanelBeepsMarksAndPrints) {
    CheckRun r({1, 2, 3}, 2);  // the panel, then the one scheme page
    r.answer(2, 'E', 4);       // E pushes along +x only
    r.kinds();

    ASSERT_TRUE(screens_are(r.sr, {kKindError}));
    const TextScreen& s = r.sr.frame(1);
    EXPECT_TRUE(testing::area_attr(s, 18, 8, 63, 12, 0x4E));
    EXPECT_TRUE(testing::area_attr(s, 18, 14, 63, 14, 0x4E));
    EXPECT_TRUE(text_at(s, 24, 9, "Ошибка:", 0x4E));
    EXPECT_TRUE(text_at(s, 24, 10, "неверно показаны реакции в точке  E", 0x4E));
    EXPECT_TRUE(text_at(s, 24, 11, "тела  CED", 0x4E));
    EXPECT_TRUE(text_at(s, 24, 13, "Нажмите ", 0x4E));
    EXPECT_TRUE(text_at(s, 32, 13, "\"ENTER\"", 0xCE));
    EXPECT_TRUE(text_at(s, 39, 13, ".", 0x4E));
    EXPECT_TRUE(text_at(s, 38, 24, "ENTER", 0x5F));
    EXPECT_TRUE(text_at(s, 17, 9, " ", 0x1E));
    EXPECT_EQ(r.sr.events().front(), "beep 300 500");

    EXPECT_EQ(r.lines_read(), 2);
    EXPECT_EQ(r.colour(2, 'E'), 12);
    EXPECT_EQ(r.colour(2, 'C'), 10);
    EXPECT_FALSE(r.step_ok);
    EXPECT_EQ(r.printed(), "Ошибка:\nневерно показаны реакции в точке  E\nтела  CED\n\n");
    EXPECT_EQ(r.model().ProgressSystem, 3);
    EXPECT_EQ(r.model().ProgressPoint, 4);
}

TEST(ReactionChecks, NothingPrintedWhenPrintingIsOff) {
    CheckRun r({1}, 2);
    r.model().PrintResults = false;
    r.answer(1, 'A', 2);  // a hinge carries two forces
    r.kinds();
    EXPECT_FALSE(r.step_ok);
    EXPECT_EQ(r.printed(), "");
    EXPECT_EQ(r.sr.memory_printer.status_calls, 0);
}

TEST(ReactionChecks, PrinterMadeReadyBeforeTheLines) {
    CheckRun r({1}, 3);  // the panel, the scheme page, the printer message
    // Not on line at the second query.
    r.sr.memory_printer.statuses = {PrinterState::NotOnLine, PrinterState::NotOnLine};
    r.answer(1, 'A', 2);
    r.kinds();
    ASSERT_TRUE(screens_are(r.sr, {kKindError, shows(21, 9, "Клавиша \"ON LINE\"")}));
    EXPECT_TRUE(text_at(r.sr.frame(2), 21, 9, "Клавиша \"ON LINE\" на панели принтера", 0x3F));
    EXPECT_EQ(r.printed(), "Ошибка:\nневерно показаны реакции в точке  A\nтела  AFC\n\n");
}

TEST(ReactionChecks, TwoErrorsTwoDisplaysInLoopOrder) {
    CheckRun r({3, 1}, 4);
    r.answer(1, 'A', 2);  // position 2, reported second
    r.answer(3, 'B', 1);  // position 1, reported first
    r.kinds();
    ASSERT_TRUE(screens_are(r.sr, {kKindError, kKindError}));
    EXPECT_TRUE(text_at(r.sr.frame(1), 24, 10, "неверно показаны реакции в точке  B", 0x4E));
    EXPECT_TRUE(text_at(r.sr.frame(1), 24, 11, "тела  DBKN", 0x4E));
    EXPECT_TRUE(text_at(r.sr.frame(2), 24, 10, "неверно показаны реакции в точке  A", 0x4E));
    EXPECT_EQ(r.sr.beeps(), 2);
    EXPECT_EQ(r.lines_read(), 4);
    EXPECT_EQ(r.colour(3, 'B'), 12);
    EXPECT_EQ(r.colour(1, 'A'), 12);
    EXPECT_EQ(r.printed(),
              "Ошибка:\nневерно показаны реакции в точке  B\nтела  DBKN\n\n"
              "Ошибка:\nневерно показаны реакции в точке  A\nтела  AFC\n\n");
}

TEST(ReactionChecks, FreeForceOnTheAxisOfAOneSidedEnd) {
    struct Case {
        double angle;
        bool ok;
    };
    for (const Case c : {Case{0, true}, Case{0.5, false}}) {
        CheckRun r({2}, c.ok ? 0 : 2);
        r.answer(2, 'E', 26, c.angle);
        normalise_picture(r.model(), 2, r.point(2, 'E'));
        r.kinds();
        EXPECT_EQ(r.step_ok, c.ok) << c.angle;
    }
}

TEST(ReactionChecks, IdleEndIsNoKindErrorButAnAbsentReaction) {
    CheckRun r({1}, 2);  // case E: the constraint at F carries nothing
    r.answer(1, 'F', 4);
    r.kinds();
    EXPECT_TRUE(r.step_ok);
    EXPECT_EQ(r.sr.frames(), 0);

    r.absent();
    ASSERT_TRUE(screens_are(r.sr, {kAbsentReaction}));
    const TextScreen& s = r.sr.frame(1);
    EXPECT_TRUE(testing::area_attr(s, 21, 8, 61, 12, 0x4E));
    EXPECT_TRUE(testing::area_attr(s, 21, 14, 61, 14, 0x4E));
    EXPECT_TRUE(text_at(s, 27, 9, "Ошибка:", 0x4E));
    EXPECT_TRUE(text_at(s, 27, 10, "реакция в точке  F  тела", 0x4E));
    EXPECT_TRUE(text_at(s, 27, 11, "AFC  отсутствует", 0x4E));
    EXPECT_FALSE(r.step_ok);
    EXPECT_EQ(r.colour(1, 'F'), 12);
    EXPECT_EQ(r.printed(), "Ошибка:\nреакция в точке  F  тела\nAFC  отсутствует\n\n");
}

TEST(ReactionChecks, AbsentReactionsByCaseAndInsideSystems) {
    struct Case {
        char case_letter;
        int system;
        char letter;
        bool error;
    };
    const Case cases[] = {
        {'E', 3, 'N', true},  {'E', 3, 'K', false}, {'F', 3, 'K', true},  {'F', 2, 'E', true},
        {'F', 1, 'F', false}, {'E', 5, 'C', true},  {'E', 7, 'E', true},  {'E', 7, 'B', false},
    };
    for (const Case& c : cases) {
        CheckRun r({c.system}, c.error ? 2 : 0, c.case_letter);
        r.answer(c.system, c.letter, 7);
        r.absent();
        EXPECT_EQ(r.step_ok, !c.error)
            << "case " << c.case_letter << ", system " << c.system << ", " << c.letter;
    }
}

TEST(ReactionChecks, NestedMismatchNamesTheLargerCodeFirst) {
    CheckRun r({2, 7}, 2);
    r.answer(7, 'C', 6);  // body 2 shows the opposite, 9
    r.kinds();
    r.absent();
    EXPECT_EQ(r.sr.frames(), 0);

    r.nested();
    ASSERT_TRUE(screens_are(r.sr, {kNestedMismatch}));
    const TextScreen& s = r.sr.frame(1);
    EXPECT_TRUE(testing::area_attr(s, 19, 7, 63, 12, 0x4E));
    EXPECT_TRUE(testing::area_attr(s, 19, 14, 63, 14, 0x4E));
    EXPECT_TRUE(text_at(s, 25, 8, "Ошибка:", 0x4E));
    EXPECT_TRUE(text_at(s, 25, 9, "нет соответствия между направлениями", 0x4E));
    EXPECT_TRUE(text_at(s, 25, 10, "реакций в точке C у тел ", 0x4E));
    EXPECT_TRUE(text_at(s, 25, 11, "CED + DBKN и CED", 0x4E));
    EXPECT_TRUE(text_at(s, 25, 13, "Нажмите ", 0x4E));
    EXPECT_FALSE(r.step_ok);
    EXPECT_EQ(r.colour(2, 'C'), 12);
    EXPECT_EQ(r.colour(7, 'C'), 12);
    EXPECT_EQ(r.printed(),
              "Ошибка:\nнет соответствия между направлениями\nреакций в точке C у тел \n"
              "CED + DBKN и CED\n\n");
}

TEST(ReactionChecks, NestedCheckSkipsPairsThatDoNotContainEachOther) {
    // Bodies 1 and 2 drawn alike at their joint: action and reaction, not nesting.
    CheckRun r({1, 2}, 0);
    r.answer(2, 'C', 6);
    r.nested();
    EXPECT_TRUE(r.step_ok);

    // Inside the whole construction C carries nothing, whatever body 1 shows.
    CheckRun w({1, 4}, 0);
    w.answer(1, 'C', 7);
    w.nested();
    EXPECT_TRUE(w.step_ok);
}

TEST(ReactionChecks, EveryNestedPairIsCompared) {
    struct Case {
        int small, big;
        char letter;
    };
    const Case cases[] = {{1, 4, 'A'}, {1, 5, 'A'}, {1, 6, 'C'}, {3, 6, 'D'},
                          {3, 4, 'B'}, {2, 7, 'C'}, {4, 6, 'B'}};
    for (const Case& c : cases) {
        CheckRun r({c.small, c.big}, 2);
        r.answer(c.big, c.letter, 8);  // the correct answers are 6 and 9
        r.nested();
        EXPECT_FALSE(r.step_ok) << c.small << " in " << c.big << " at " << c.letter;
        EXPECT_TRUE(screens_are(r.sr, {kNestedMismatch})) << c.small << " in " << c.big;
    }
}

}  // namespace
}  // namespace q4
