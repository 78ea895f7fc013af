#include "practice/number_remarks.hpp"

#include <gtest/gtest.h>

#include "equations/equation_fixture.hpp"
#include "equations/equation_step.hpp"
#include "reactions/reaction_angles.hpp"
#include "reactions/reactions_run.hpp"

namespace q4 {
namespace {

using testing::find_frame;
using testing::text_at;

TEST(NumberRemarks, ADecimalCommaIsReadAsThePoint) {
    struct Case {
        const char* line;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"-6,928", -6.928}, {"  0,5", 0.5}, {"3,", 3.0}, {",25", 0.25}, {"1,5e2", 150.0},
        {"1,5,2", std::nullopt}, {"1.5,2", std::nullopt}, {",", std::nullopt},
        {"-6.928", std::nullopt}, {"a,5", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(decimal_comma_number(c.line), c.value) << c.line;
}

bool remark_shown(const TextScreen& s, std::string_view text) {
    return text_at(s, 2, 22, text, 0x4E);
}

// Body 1 (AFC) on Ox with every number right, YA typed "0,0" and the free term "-9,0":
// in practice both are taken, the first with the remark, which leaves the screen as it
// was; the exam asks for them again, without a word.
TEST(NumberRemarks, TheCommaInPracticeAndInTheExam) {
    const WorkingModel model = testing::variant1_for_equations();
    const testing::Row want = testing::projection_row(model, 1, 0);
    ASSERT_EQ(want[1], 0);
    ASSERT_EQ(want[9], -9);
    for (const bool practice : {true, false}) {
        std::vector<std::string> lines = {"9", "y", "y", "", "y", "", testing::number(want[0]), "0,0"};
        if (practice) lines.push_back("");  // the remark's ENTER
        if (!practice) lines.push_back("0");
        for (int c = 3; c <= 9; ++c) lines.push_back(testing::number(want[static_cast<std::size_t>(c - 1)]));
        lines.push_back("-9,0");
        if (!practice) lines.push_back("-9");
        testing::add(lines, {"y", "n"});
        testing::ScriptedRun r(lines);
        r.run.model = model;
        if (practice) r.practise();
        EXPECT_EQ(testing::ended(r, equation_step), 0);
        EXPECT_EQ(testing::inputs(r), static_cast<int>(lines.size()));
        for (int c = 1; c <= 10; ++c) EXPECT_TRUE(r.run.model.CoefficientOk.at(1, c)) << c;
        EXPECT_EQ(r.run.model.StudentMatrix.at(1, 10), -9);
        const std::string remark =
            "Запятая принята за десятичную точку: 0.0. Пишите точку. Нажмите ";
        const int told = find_frame(r, [&](const TextScreen& s) { return remark_shown(s, remark); });
        if (!practice) {
            EXPECT_EQ(told, 0);
            continue;
        }
        ASSERT_GT(told, 0);
        // Once only, and the entry screen is given back whole.
        EXPECT_EQ(find_frame(r, [](const TextScreen& s) { return s.text().find("Запятая") != std::string::npos; },
                             told + 1),
                  0);
        EXPECT_EQ(r.frame(told + 1).row_text(22), r.frame(told - 1).row_text(22));
        EXPECT_EQ(r.frame(told).row_text(16), r.frame(told - 1).row_text(16));
    }
}

// An angle of 360 or below 0: practice answers it with the range before asking again;
// the exam asks again without a word.
TEST(NumberRemarks, AnAngleOutOfRangeIsAnsweredWithItsRange) {
    for (const bool practice : {true, false}) {
        std::vector<std::string> lines = {"360"};
        if (practice) lines.push_back("");
        lines.push_back("-5");
        if (practice) lines.push_back("");
        lines.push_back("45");
        testing::ReactionsRun r(lines);
        if (practice) r.practise();
        r.run.model.PointPicture.at(6, 3) = 26;
        r.console.graphics_open();
        enter_reaction_angles(r.run, 6, 3, 1);
        EXPECT_EQ(r.frontend.keys_left(), 0u);
        EXPECT_EQ(r.run.model.PointAngleA.at(6, 3), 45);
        const int first = find_frame(r, [](const TextScreen& s) {
            return remark_shown(s, "Угол 360 вне пределов: от 0 до 360 град., 360 не входит.");
        });
        const int second = find_frame(r, [](const TextScreen& s) {
            return remark_shown(s, "Угол -5 вне пределов: от 0 до 360 град., 360 не входит.");
        });
        EXPECT_EQ(first > 0, practice);
        EXPECT_EQ(second > 0, practice);
        if (practice) {
            EXPECT_TRUE(text_at(r.frame(first), 29, 12, "Введите угол А (град.)", 0x3F));
        }
    }
}

}  // namespace
}  // namespace q4
