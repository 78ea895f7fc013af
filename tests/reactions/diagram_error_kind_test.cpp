// Every error of the diagrams reaches the run's coach with its kind and its points, as
// the check that found it built them; the exam's coach adds nothing to the display.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "check_run.hpp"
#include "reactions/dismembering.hpp"
#include "reactions/reaction_checks.hpp"

namespace q4 {
namespace {

using testing::CheckRun;

struct Told {
    DiagramErrorKind kind;
    FaultyPoint first;
    std::optional<FaultyPoint> second;
};

// Notes every diagram error; the other hooks answer as the exam's.
class NotingCoach final : public Coach {
public:
    explicit NotingCoach(std::vector<Told>& told) : told_(told) {}
    void equation_started() override {}
    void number_typed(int, double) override {}
    std::vector<std::string> wrong_number(const WorkingModel&, int, int, double) override {
        return {};
    }
    bool asks_wrong_number_again() const override { return false; }
    void diagram_error(const WorkingModel&, DiagramErrorKind kind, const FaultyPoint& first,
                       const std::optional<FaultyPoint>& second) override {
        told_.push_back({kind, first, second});
    }
    bool mended_diagrams(Run&) override { return false; }
    bool mended_dependent_system(Run&) override { return false; }
    bool body_choice_refused(Run&, bool) override { return false; }
    std::optional<double> number_read_otherwise(Run&, std::string_view) override {
        return std::nullopt;
    }
    void angle_out_of_range(Run&, double, double, double) override {}

private:
    std::vector<Told>& told_;
};

bool same(const FaultyPoint& a, const FaultyPoint& b) {
    return a.q == b.q && a.s == b.s && a.p == b.p;
}

TEST(DiagramErrorKind, EachCheckTellsTheCoachItsKindAndPoints) {
    enum class Check { Kinds, Absent, Nested, Dismembering };
    struct Case {
        const char* what;
        std::initializer_list<int> systems;
        int s;
        char letter;
        int code;
        Check check;
        DiagramErrorKind kind;
        int first_s;  // the system of the first point; the second, when there is one
        char first_letter;
        int second_s;
    };
    const Case cases[] = {
        {"E of body 2 pushing +x only", {1, 2, 3}, 2, 'E', 4, Check::Kinds,
         DiagramErrorKind::PictureKind, 2, 'E', 0},
        {"a reaction at the idle end F", {1, 2, 3}, 1, 'F', 4, Check::Absent,
         DiagramErrorKind::AbsentReaction, 1, 'F', 0},
        {"C of body 2 unlike C of bodies 2 and 3", {2, 7}, 2, 'C', 6, Check::Nested,
         DiagramErrorKind::NestedSystems, 2, 'C', 7},
        {"joint C alike on bodies 1 and 2", {1, 2}, 2, 'C', 6, Check::Dismembering,
         DiagramErrorKind::Dismembering, 1, 'C', 2},
    };
    for (const Case& c : cases) {
        CheckRun r(c.systems, 6);
        std::vector<Told> told;
        r.sr.run.set_coach(std::make_unique<NotingCoach>(told));
        r.answer(c.s, c.letter, c.code);
        q4::Run& run = r.sr.run;
        bool passed = true;
        switch (c.check) {
        case Check::Kinds: passed = check_reaction_kinds(run); break;
        case Check::Absent: passed = check_absent_reactions(run); break;
        case Check::Nested: passed = check_nested_systems(run); break;
        case Check::Dismembering: passed = check_dismembering(run); break;
        }
        EXPECT_FALSE(passed) << c.what;
        ASSERT_EQ(told.size(), 1u) << c.what;
        EXPECT_EQ(told[0].kind, c.kind) << c.what;
        const auto at = [&](int s, char letter) {
            int q = 0;
            for (int i = 1; i <= r.model().ChosenCount; ++i)
                if (r.model().ChosenSystem.at(i) == s) q = i;
            return FaultyPoint{q, s, r.point(s, letter)};
        };
        EXPECT_TRUE(same(told[0].first, at(c.first_s, c.first_letter))) << c.what;
        ASSERT_EQ(told[0].second.has_value(), c.second_s != 0) << c.what;
        if (told[0].second) {
            EXPECT_TRUE(same(*told[0].second, at(c.second_s, c.letter))) << c.what;
        }
    }
}

// The same error under the exam's coach and under one that only listens: the same
// frames, the same protocol.
TEST(DiagramErrorKind, TheExamCoachAddsNothing) {
    std::vector<Told> told;
    CheckRun exam({1, 2}, 6), noted({1, 2}, 6);
    noted.sr.run.set_coach(std::make_unique<NotingCoach>(told));
    for (CheckRun* r : {&exam, &noted}) {
        r->answer(2, 'C', 6);
        r->dismembering();
    }
    ASSERT_EQ(exam.sr.frames(), noted.sr.frames());
    for (int n = 1; n <= exam.sr.frames(); ++n)
        EXPECT_EQ(exam.sr.frame(n).text(), noted.sr.frame(n).text()) << n;
    EXPECT_EQ(exam.printed(), noted.printed());
    EXPECT_FALSE(exam.dismember_ok);
    EXPECT_EQ(told.size(), 1u);
}

TEST(DiagramErrorKind, ARunRefusesANullCoach) {
    CheckRun r({1}, 0);
    EXPECT_THROW(r.sr.run.set_coach(nullptr), std::invalid_argument);
    EXPECT_FALSE(r.sr.run.coach().asks_wrong_number_again());  // still the exam's
}

}  // namespace
}  // namespace q4
