#include "practice/reaction_redo.hpp"

#include <gtest/gtest.h>

#include "equations/equation_fixture.hpp"
#include "practice/practice_coach.hpp"
#include "reactions/dismembering.hpp"
#include "reactions/reactions_entry.hpp"
#include "support/student_model.hpp"

namespace q4 {
namespace {

using testing::find_frame;
using testing::ScriptedRun;
using testing::text_at;

// The checks of the diagrams as the case pass runs them, then the practice redo: true
// when the diagrams pass, at once or once mended.
bool check_and_mend(Run& run) {
    const bool diagrams = check_reactions(run);
    const bool joints = check_dismembering(run);
    return (diagrams && joints) || mend_reactions(run, practice_coach(run)->record());
}

// n - 1 ENTERs and "y": the n-th picture of the catalogue marked.
std::vector<std::string> picture(int n) { return testing::mark(n); }

// One point answered again: its instructions, the picture, the one scheme page.
std::vector<std::string> answer(int n) {
    std::vector<std::string> lines = {""};
    testing::add(lines, picture(n));
    lines.push_back("");
    return lines;
}

struct Redo {
    explicit Redo(const std::vector<std::string>& lines) : r(lines) {
        const testing::StudentVariant v = testing::student_variant(1);
        EXPECT_EQ(testing::put_answers(r.run.model, v, {1, 2, 3}, 'E', {}), "");
        r.practise();
    }
    void run(const std::vector<std::string>& lines) {
        ASSERT_FALSE(testing::ended(r, [this](q4::Run& run) { passed = check_and_mend(run); }));
        EXPECT_EQ(testing::inputs(r), static_cast<int>(lines.size()));
    }
    WorkingModel& m() { return r.run.model; }
    ScriptedRun r;
    bool passed = false;
};

// Variant 1: A of body 1 (AFC) is a hinge; drawn as picture 2, one force only.
TEST(ReactionRedo, TheFaultyPointIsAnsweredAgainAndTheChecksPass) {
    std::vector<std::string> lines = {"", ""};  // the error panel, the scheme page
    lines.push_back("");                        // the points to answer again
    testing::add(lines, answer(6));
    Redo redo(lines);
    redo.m().PointPicture.at(1, 1) = 2;
    redo.run(lines);
    EXPECT_TRUE(redo.passed);
    EXPECT_EQ(redo.m().PointPicture.at(1, 1), 6);
    EXPECT_EQ(redo.m().PointColour.at(1, 1), kAnsweredColour);

    const int told = find_frame(redo.r, 17, 7, "Укажите заново реакции в точках, отмеченных");
    ASSERT_GT(told, 0);
    EXPECT_TRUE(text_at(redo.r.frame(told), 17, 9, "   точка  A тела AFC", 0x3F));
    EXPECT_TRUE(text_at(redo.r.frame(told), 17, 11, "Нажмите ", 0x3F));
    ASSERT_EQ(practice_coach(redo.r.run)->record().slips.size(), 1u);
    EXPECT_EQ(practice_coach(redo.r.run)->record().slips[0].kind, "реакции не по виду связи");
    EXPECT_EQ(practice_coach(redo.r.run)->record().slips[0].place, "случай E, точка A тела AFC");
}

// Joint C drawn alike on bodies 1 and 2: both ends are asked again, in the order of the
// entry; answered wrong once more, the checks report it again and ask again.
TEST(ReactionRedo, BothEndsOfAFaultyJointUntilTheyAreOpposite) {
    std::vector<std::string> lines = {"", ""};
    lines.push_back("");
    testing::add(lines, answer(6));  // C of body 1
    testing::add(lines, answer(6));  // C of body 2, still the same
    testing::add(lines, {"", "", ""});
    testing::add(lines, answer(6));
    testing::add(lines, answer(9));  // now opposite
    Redo redo(lines);
    redo.m().PointPicture.at(2, 1) = 6;
    redo.run(lines);
    EXPECT_TRUE(redo.passed);
    EXPECT_EQ(redo.m().PointPicture.at(1, 3), 6);
    EXPECT_EQ(redo.m().PointPicture.at(2, 1), 9);
    const auto& slips = practice_coach(redo.r.run)->record().slips;
    ASSERT_EQ(slips.size(), 2u);
    EXPECT_EQ(slips[1].kind, "реакции при расчленении");
    EXPECT_EQ(slips[1].place, "случай E, точка C тела AFC и C тела CED");
}

// Joint C of body 1 drawn as one force: wrong for its kind, and so not opposite C of body
// 2 either. One wrong answer, one slip under the kinds check that found it first, the
// dismembering named beside it; answered again, its new answer would count on its own.
TEST(ReactionRedo, AWrongAnswerTwoChecksFindIsOneSlip) {
    std::vector<std::string> lines = {"", "", "", ""};  // two error panels, their pages
    lines.push_back("");
    testing::add(lines, answer(6));  // C of body 1
    testing::add(lines, answer(9));  // C of body 2, as it was
    Redo redo(lines);
    redo.m().PointPicture.at(1, 3) = 2;
    redo.run(lines);
    EXPECT_TRUE(redo.passed);
    const PracticeRecord& record = practice_coach(redo.r.run)->record();
    ASSERT_EQ(record.slips.size(), 1u);
    EXPECT_EQ(record.slips[0].kind, "реакции не по виду связи");
    EXPECT_EQ(record.slips[0].place, "случай E, точка C тела AFC");
    EXPECT_EQ(record.slips[0].also, std::vector<std::string>{"реакции при расчленении"});
    EXPECT_TRUE(record.marked.empty());
}

// "n" while a point is answered again leaves the program.
TEST(ReactionRedo, LeavingEndsTheRun) {
    std::vector<std::string> lines = {"", "", "", "", "n"};
    Redo redo(lines);
    redo.m().PointPicture.at(1, 1) = 2;
    EXPECT_EQ(testing::ended(redo.r, [](q4::Run& run) { (void)check_and_mend(run); }), 0);
}

}  // namespace
}  // namespace q4
