#include "reactions/reactions_entry.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bodies/body_systems.hpp"
#include "data/codes.hpp"
#include "data/load_variant.hpp"
#include "graphics/raster_regions.hpp"
#include "platform/program_exit.hpp"
#include "reactions/recent_reactions.hpp"
#include "reactions_run.hpp"

namespace q4 {
namespace {

// What the entry answered: ReactionsOk false when the student left (the run ended there,
// with status 0), StepOk whether the checks passed.
struct Entered {
    bool ReactionsOk = true;
    bool StepOk = false;
};

Entered enter(Run& run) {
    Entered e;
    try {
        e.StepOk = enter_reactions(run);
    } catch (const ProgramExit& x) {
        e.ReactionsOk = false;
        EXPECT_EQ(x.status, 0);
    }
    return e;
}

WorkingModel prepared(int variant, std::initializer_list<int> chosen) {
    WorkingModel m;
    m.Variant = variant;
    load_variant(m, variant);
    build_systems(m);
    m.ChosenCount = 0;
    for (int s : chosen) m.ChosenSystem.at(++m.ChosenCount) = s;
    return m;
}

// The lines a student types, point by point.
struct Script {
    int scheme_pages = 1;  // ENTERs after every answer, one per scheme page shown
    std::vector<std::string> lines;

    void add(std::initializer_list<std::string> more) { lines.insert(lines.end(), more); }
    // Instructions, then ENTER until picture `code` is red, then "y".
    void choose(int code) {
        add({""});
        for (int i = 1; i < code; ++i) add({""});
        add({"y"});
    }
    void point(int code, std::initializer_list<std::string> angles = {}) {
        choose(code);
        add(angles);
        for (int i = 0; i < scheme_pages; ++i) add({""});
    }
    // Instructions, then an answer on the first picture ("n", "r", ...).
    void answer_at_once(const std::string& line) { add({"", line}); }
};

// The point letters of the instruction screens, in the order shown.
std::string asked_points(const testing::ReactionsRun& r) {
    std::string out;
    for (int n = 1; n <= r.lines_read(); ++n) {
        const testing::SeenScreen& s = r.screen(n);
        if (s.raster || s.text.text_at(12, 7, 16) != "Укажите рисунок,") continue;
        out += s.text.text_at(20, 8, 1);
    }
    return out;
}

// The test's own key: no reaction at an inner point or at the ends of the constraint that
// is idle in the case, otherwise the fixed-direction picture of the kind of support.
int correct_picture(const WorkingModel& m, int s, int p, char case_letter) {
    const char letter = m.PointLetter.at(s, p);
    for (int i = 1; i <= m.InnerCount.at(s); ++i)
        if (m.InnerLetter.at(s, i) == letter) return 1;
    const bool idle = case_letter == 'E' ? (letter == 'F' || letter == 'N')
                                         : (letter == 'E' || letter == 'K');
    if (idle) return 1;
    switch (m.PointKind.at(s, p)) {
        case kind::kAlongX: return 2;
        case kind::kAlongY: return 3;
        case kind::kHinge: return 6;
        case kind::kSliderX: return 10;
        case kind::kSliderY: return 11;
        case kind::kClamp: return 18;
        case kind::kPushPlusX: return 2;
        case kind::kPushPlusY: return 3;
        case kind::kPushMinusX: return 4;
        case kind::kPushMinusY: return 5;
        default: return kNoReaction;
    }
}

// Every point of the chosen systems holds the key's answer of case E, as after a correct
// first pass.
void answered_in_case_e(WorkingModel& m) {
    for (int q = 1; q <= m.ChosenCount; ++q) {
        const int s = m.ChosenSystem.at(q);
        for (int p = 1; p <= m.PointCount.at(s); ++p) {
            m.PointPicture.at(s, p) = correct_picture(m, s, p, 'E');
            m.PointColour.at(s, p) = kAnsweredColour;
        }
    }
}

TEST(EnterReactions, RedoAtTheThirdPointAsksTheFirstPointOfThatSystemAgain) {
    Script sc;
    sc.point(6);  // system 2: C, E, D
    sc.point(2);
    sc.point(6);
    sc.point(6);  // system 3: D, B, then "r" at K
    sc.point(7);
    sc.answer_at_once("r");
    sc.point(9);  // D, B, K, N again
    sc.point(8);
    sc.point(4);
    sc.point(1);
    testing::ReactionsRun r(sc.lines);
    r.run.model = prepared(1, {2, 3});
    const Entered entered = enter(r.run);
    const WorkingModel& m = r.run.model;

    EXPECT_EQ(r.frontend.keys_left(), 0u);
    EXPECT_EQ(asked_points(r), "CEDDBKDBKN");
    EXPECT_TRUE(entered.ReactionsOk);
    for (auto [s, p, code] : {std::tuple{2, 1, 6}, {2, 2, 2}, {2, 3, 6}, {3, 1, 9}, {3, 2, 8},
                              {3, 3, 4}, {3, 4, 1}}) {
        EXPECT_EQ(m.PointPicture.at(s, p), code) << "system " << s << " point " << p;
        EXPECT_EQ(m.PointColour.at(s, p), kAnsweredColour);
    }
}

TEST(EnterReactions, AnswersOfASystemStayUntilAnsweredAgain) {
    Script sc;
    sc.point(6);  // system 1: A, F, then "r" at C
    sc.point(4);
    sc.answer_at_once("r");
    sc.answer_at_once("n");  // A again: leave
    testing::ReactionsRun r(sc.lines);
    r.run.model = prepared(1, {1, 2});
    const Entered entered = enter(r.run);
    const WorkingModel& m = r.run.model;
    EXPECT_EQ(asked_points(r), "AFCA");
    EXPECT_FALSE(entered.ReactionsOk);
    EXPECT_EQ(m.PointPicture.at(1, 1), 6);
    EXPECT_EQ(m.PointPicture.at(1, 2), 4);
    EXPECT_EQ(m.PointColour.at(1, 3), 0) << "point C was never answered";
    EXPECT_EQ(m.PointPicture.at(2, 1), 0) << "system 2 was never reached";
}

TEST(EnterReactions, LeavingSkipsTheChecksAndShowsNoMessage) {
    Script sc;
    sc.point(31, {"10", "20"});  // a wrong picture at A ...
    sc.answer_at_once("т");      // ... then leave at F
    testing::ReactionsRun r(sc.lines);
    r.run.model = prepared(1, {1, 2});
    WorkingModel& m = r.run.model;
    // Answers of an earlier pass that every check would refuse.
    for (int s = 1; s <= 2; ++s)
        for (int p = 1; p <= m.PointCount.at(s); ++p) m.PointPicture.at(s, p) = 31;
    const Entered entered = enter(r.run);

    EXPECT_EQ(r.frontend.keys_left(), 0u);
    EXPECT_FALSE(entered.ReactionsOk);
    EXPECT_EQ(r.beeps(), 0);
    EXPECT_FALSE(r.console.graphics_active());
    EXPECT_EQ(m.PointPicture.at(1, 1), 31);
    EXPECT_DOUBLE_EQ(m.PointAngleA.at(1, 1), 10);
    EXPECT_DOUBLE_EQ(m.PointAngleB.at(1, 1), 20);
    EXPECT_EQ(m.ProgressSystem, 1);
    EXPECT_EQ(m.ProgressPoint, 2);
}

TEST(EnterReactions, ReducedPassAsksOnlyTheEndsOfTheOneSidedConstraints) {
    // Variant 2: body 2 (CD) has no end of a one-sided constraint.
    {
        testing::ReactionsRun r({});
        r.run.model = prepared(2, {2});
        WorkingModel& m = r.run.model;
        m.FullRecheck = false;
        m.CaseLetter = OneSidedCase::F;
        answered_in_case_e(m);
        const Entered entered = enter(r.run);
        EXPECT_EQ(r.lines_read(), 0) << "no dialogue for a system without E, K, F, N";
        EXPECT_TRUE(entered.ReactionsOk);
        EXPECT_TRUE(entered.StepOk) << "the answers of case E are checked again and pass";
        EXPECT_EQ(m.PointPicture.at(2, 1), 6);
        EXPECT_EQ(m.PointColour.at(2, 1), kAnsweredColour);
    }
    Script sc;
    sc.point(4);  // system 1 AFEC: F, E
    sc.point(1);
    sc.point(2);  // system 3 NDBK: N, K
    sc.answer_at_once("r");
    sc.point(2);
    sc.point(1);
    testing::ReactionsRun r(sc.lines);
    r.run.model = prepared(2, {1, 2, 3});
    WorkingModel& m = r.run.model;
    answered_in_case_e(m);
    m.FullRecheck = false;
    m.CaseLetter = OneSidedCase::F;
    const Entered entered = enter(r.run);
    EXPECT_EQ(r.frontend.keys_left(), 0u);
    EXPECT_EQ(asked_points(r), "FENKNK");
    // The case letter shown is the current one.
    EXPECT_EQ(r.screen(1).text.text_at(12, 3, 24), "в односторонней связи  F");
    EXPECT_TRUE(entered.StepOk);
    EXPECT_EQ(m.PointPicture.at(1, 1), 6) << "point A was not asked";
    EXPECT_EQ(m.PointPicture.at(1, 2), 4);
    EXPECT_EQ(m.PointPicture.at(3, 1), 2);
    EXPECT_EQ(m.PointPicture.at(3, 4), 1);
}

// Every point asked in the pass answered by the key; the forces along the axes typed now
// and then as the free pictures at the axis angles, which must come to the same.
Script correct_pass(const WorkingModel& m, char case_letter, bool full) {
    Script sc;
    sc.scheme_pages = 2;
    int typed = 0;
    for (int q = 1; q <= m.ChosenCount; ++q) {
        const int s = m.ChosenSystem.at(q);
        for (int p = 1; p <= m.PointCount.at(s); ++p) {
            const char letter = m.PointLetter.at(s, p);
            if (!full && letter != 'E' && letter != 'K' && letter != 'F' && letter != 'N')
                continue;
            const int code = correct_picture(m, s, p, case_letter);
            const bool inclined = ++typed % 2 == 0;
            if (inclined && code == 2)
                sc.point(26, {"0"});
            else if (inclined && code == 4)
                sc.point(26, {"180"});
            else if (inclined && code == 6)
                sc.point(29, {"0", "90"});
            else
                sc.point(code);
        }
    }
    return sc;
}

TEST(EnterReactions, CorrectAnswersInBothCasesPassTheChecks) {
    WorkingModel m = prepared(1, {4, 1, 2, 3, 5, 6, 7});
    for (const auto& [case_letter, full] : {std::pair{'E', true}, std::pair{'F', false}}) {
        m.CaseLetter = case_letter == 'E' ? OneSidedCase::E : OneSidedCase::F;
        m.FullRecheck = full;
        const Script sc = correct_pass(m, case_letter, full);
        testing::ReactionsRun r(sc.lines);
        r.run.model = m;
        const Entered entered = enter(r.run);
        m = r.run.model;
        SCOPED_TRACE(std::string("case ") + case_letter);
        EXPECT_EQ(r.frontend.keys_left(), 0u);
        EXPECT_TRUE(entered.ReactionsOk);
        EXPECT_TRUE(entered.StepOk);
        EXPECT_EQ(r.beeps(), 0);
        for (int q = 1; q <= m.ChosenCount; ++q) {
            const int s = m.ChosenSystem.at(q);
            for (int p = 1; p <= m.PointCount.at(s); ++p) {
                EXPECT_EQ(m.PointPicture.at(s, p), correct_picture(m, s, p, case_letter))
                    << "system " << s << " point " << m.PointLetter.at(s, p);
                EXPECT_EQ(m.PointColour.at(s, p), kAnsweredColour);
            }
        }
    }
}

// The inside of a band of the reactions column, clear of its frame and separators.
testing::Rect band_inside(int slot) {
    static constexpr testing::Rect kBands[3] = {
        {483, 14, 635, 70}, {483, 78, 635, 133}, {483, 141, 635, 195}};
    return kBands[slot - 1];
}

// The band on `page` of the seen raster shows picture `code` of point `letter`, drawn by
// the slot drawing on a page of its own.
::testing::AssertionResult band_shows(const Raster& seen, int page, int slot, int code,
                                      char letter, const ComponentNames& names) {
    Raster want;
    draw_reaction_slot(want, slot, code, 0, 0, letter, 15, names);
    const testing::Rect b = band_inside(slot);
    for (int y = b.y1; y <= b.y2; ++y)
        for (int x = b.x1; x <= b.x2; ++x)
            if (seen.shown_pixel(page, x, y) != want.shown_pixel(0, x, y))
                return ::testing::AssertionFailure() << "band " << slot << " differs at (" << x
                                                     << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

ComponentNames one_force(char letter) {
    const std::string l(1, letter);
    return {"R" + l, "R" + l, "O"};
}

TEST(EnterReactions, RecentColumnSkipsPictureOneAndKeepsEachPageApart) {
    // Variant 1, systems 1, 2, 3 on page 0 and the pair 1 + 2 on page 1; the reduced pass
    // of case E asks F, E, K, N, then F and E of the pair. F and N carry no reaction.
    Script sc;
    sc.scheme_pages = 2;
    sc.point(1);          // 1: F
    sc.point(26, {"0"});  // 2: E, normalised to 2
    sc.point(4);          // 3: K
    sc.point(1);          // 3: N
    sc.point(1);          // 5: F
    sc.point(2);          // 5: E
    testing::ReactionsRun r(sc.lines);
    r.run.model = prepared(1, {1, 2, 3, 5});
    WorkingModel& m = r.run.model;
    answered_in_case_e(m);
    m.PointColour.at(3, 4) = 0;
    m.FullRecheck = false;
    const Entered entered = enter(r.run);
    ASSERT_EQ(r.frontend.keys_left(), 0u);
    EXPECT_EQ(asked_points(r), "FEKNFE");
    EXPECT_TRUE(entered.StepOk);
    EXPECT_EQ(m.SchemeLayout, SchemeMode::Reactions);
    EXPECT_EQ(m.PointPicture.at(2, 2), 2);
    EXPECT_EQ(m.PointColour.at(3, 4), kAnsweredColour) << "picture 1 is an answer too";

    // The first ENTER after each answer shows scheme page 0, the second page 1.
    std::vector<const Raster*> schemes;
    for (int n = 1; n <= r.lines_read(); ++n)
        if (r.screen(n).raster && r.screen(n).raster->visible_page() == 0)
            schemes.push_back(&*r.screen(n).raster);
    ASSERT_EQ(schemes.size(), 6u);
    const int brown = 6;
    auto bands_filled = [&](int answer, int page) {
        int n = 0;
        for (int slot = 1; slot <= 3; ++slot)
            n += testing::count_shown(*schemes.at(static_cast<std::size_t>(answer - 1)), page,
                                   band_inside(slot), brown) > 0;
        return n;
    };
    auto band = [&](int answer, int page, int slot, int code, char letter) {
        return band_shows(*schemes.at(static_cast<std::size_t>(answer - 1)), page, slot, code,
                          letter, one_force(letter));
    };

    EXPECT_EQ(bands_filled(1, 0), 0) << "F answered with picture 1";
    EXPECT_EQ(bands_filled(2, 0), 1);
    EXPECT_TRUE(band(2, 0, 1, 2, 'E'));
    EXPECT_EQ(bands_filled(3, 0), 2);
    EXPECT_TRUE(band(3, 0, 1, 4, 'K'));
    EXPECT_TRUE(band(3, 0, 2, 2, 'E'));
    // N (picture 1) leaves the column as it was.
    EXPECT_EQ(bands_filled(4, 0), 2);
    EXPECT_TRUE(band(4, 0, 1, 4, 'K'));
    EXPECT_TRUE(band(4, 0, 2, 2, 'E'));
    // The pair's answers go to page 1 only.
    EXPECT_EQ(bands_filled(5, 1), 0);
    EXPECT_EQ(bands_filled(6, 1), 1);
    EXPECT_TRUE(band(6, 1, 1, 2, 'E'));
    EXPECT_EQ(bands_filled(6, 0), 2);
    EXPECT_TRUE(band(6, 0, 1, 4, 'K'));
    EXPECT_TRUE(band(6, 0, 2, 2, 'E'));
}

TEST(EnterReactions, WrongAnswerIsReportedByTheChecksAfterTheLastPoint) {
    Script sc;
    sc.point(2);  // A: a hinge answered with one force
    sc.point(1);  // F
    sc.point(6);  // C
    sc.add({"", ""});  // the error panel and its scheme
    testing::ReactionsRun r(sc.lines);
    r.run.model = prepared(1, {1});
    WorkingModel& m = r.run.model;
    const Entered entered = enter(r.run);
    EXPECT_EQ(r.frontend.keys_left(), 0u);
    EXPECT_EQ(asked_points(r), "AFC");
    EXPECT_TRUE(entered.ReactionsOk);
    EXPECT_FALSE(entered.StepOk);
    EXPECT_EQ(r.beeps(), 1);
    const int error_line = r.lines_read() - 1;
    ASSERT_FALSE(r.screen(error_line).raster);
    EXPECT_TRUE(testing::text_at(r.screen(error_line).text, 24, 10,
                                 "неверно показаны реакции в точке  A", 0x4E));
    EXPECT_EQ(m.PointColour.at(1, 1), kFaultColour);
    EXPECT_EQ(m.PointColour.at(1, 3), kAnsweredColour);
}

}  // namespace
}  // namespace q4
