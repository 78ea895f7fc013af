#include "equations/axis_dialog.hpp"

#include <gtest/gtest.h>

#include "equation_fixture.hpp"
#include "equations/expected_coefficients.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::find_frame;
using testing::screens_from;
using testing::ScriptedRun;
using testing::text_at;

const testing::ScreenTest kIntroduction =
    testing::shows(20, 10, "Укажите направление осей координат, при-");
const testing::ScreenTest kAngles = testing::shows(27, 12, "Введите углы А и В (град.)");
const testing::ScreenTest kForOtherEquations =
    testing::shows(20, 11, "Если при  составлении  других  уравнений");

constexpr int kAFC = 1;  // XA, YA at A, XC, YC at C; a load of 9 along x

// Introduction, picture k marked after k - 1 lines, then `after`.
std::vector<std::string> axes(int k, std::vector<std::string> after) {
    std::vector<std::string> lines = {""};
    testing::add(lines, testing::mark(k));
    testing::add(lines, after);
    return lines;
}

struct AxisRun {
    AxisRun(std::vector<std::string> lines, int e, int s, int axis,
            const std::function<void(WorkingModel&)>& prepare = {})
        : r(lines) {
        r.run.model = testing::variant1_for_equations();
        if (prepare) prepare(r.run.model);
        status = testing::ended(r, [&](q4::Run& run) { axis_dialog(run, e, s, axis); });
        EXPECT_EQ(testing::inputs(r), static_cast<int>(lines.size())) << "lines left over";
    }
    void expect_row(int e, const testing::Row& want) const {
        for (int c = 1; c <= 10; ++c)
            EXPECT_NEAR(expected_of_case(r.run.model).at(e, c),
                        want[static_cast<std::size_t>(c - 1)], 1e-9)
                << "column " << c;
    }
    ScriptedRun r;
    std::optional<int> status;
};

TEST(AxisDialog, InclinedAxesWithAnOyEquationUseAngleB) {
    AxisRun a(axes(5, {"30", "120", ""}), 2, kAFC, kAxisOy);
    ASSERT_FALSE(a.status);
    const WorkingModel& m = a.r.run.model;
    EXPECT_NEAR(m.AxesAngleA, testing::kPi / 6, 1e-12);
    EXPECT_NEAR(m.AxesAngleB, 2 * testing::kPi / 3, 1e-12);
    EXPECT_EQ(m.EquationAxes.at(2), 5);
    EXPECT_TRUE(m.AskAxes);
    a.expect_row(2, testing::projection_row(m, kAFC, 120));
    EXPECT_NEAR(m.ExpectedE.at(2, 1), -0.5, 1e-12);

    // Text frames: the introduction, A, B, the last question (the pictures are graphics).
    ASSERT_TRUE(screens_from(a.r, kIntroduction, {kAngles, kAngles, kForOtherEquations}));
    const int first = find_frame(a.r, kIntroduction);
    const TextScreen& intro = a.r.frame(first);
    EXPECT_TRUE(area_attr(intro, 16, 9, 63, 15, 0x3F));
    EXPECT_TRUE(area_attr(intro, 16, 17, 63, 17, 0x3F));
    EXPECT_TRUE(text_at(intro, 20, 10, "Укажите направление осей координат, при-", 0x3F));
    EXPECT_TRUE(text_at(intro, 20, 14, "нажмите клавишу \"y\",  затем  \"ENTER\".  В", 0x3F));
    EXPECT_TRUE(text_at(intro, 20, 15, "противном случае нажмите \"ENTER\".", 0x3F));
    EXPECT_TRUE(text_at(intro, 20, 16, "Нажмите ", 0x3F));
    EXPECT_TRUE(text_at(intro, 28, 16, "Enter", 0xBF));
    EXPECT_TRUE(text_at(intro, 33, 16, ".", 0x3F));
    const TextScreen& b = a.r.frame(first + 2);
    EXPECT_TRUE(area_attr(b, 23, 12, 56, 12, 0x3F));
    EXPECT_TRUE(text_at(b, 27, 12, "Введите углы А и В (град.)", 0x3F));
    EXPECT_TRUE(text_at(b, 27, 13, "А = 30", 0x3F));
    EXPECT_TRUE(text_at(b, 27, 14, "B = ", 0x3F));
    const TextScreen& q = a.r.frame(first + 3);
    EXPECT_TRUE(area_attr(q, 16, 10, 63, 16, 0x3F));
    EXPECT_TRUE(text_at(q, 20, 11, "Если при  составлении  других  уравнений", 0x3F));
    EXPECT_TRUE(text_at(q, 20, 14, "\"y\", затем \"ENTER\". В  противном  случае", 0x3F));
    EXPECT_TRUE(text_at(q, 20, 15, "нажмите \"ENTER\".", 0x3F));
}

TEST(AxisDialog, AnglesHaveNoRangeAndAnInvalidOneAsksAAgain) {
    AxisRun a(axes(5, {"400", "x", "400", "130", ""}), 1, kAFC, kAxisOx);
    ASSERT_FALSE(a.status);
    a.expect_row(1, testing::projection_row(a.r.run.model, kAFC, 40));
    EXPECT_NEAR(a.r.run.model.ExpectedE.at(1, 10), -9 * std::cos(40 * testing::kPi / 180), 1e-9);
    EXPECT_TRUE(text_at(a.r.frame(4), 27, 13, "А =     ", 0x3F));  // the panel again
}

TEST(AxisDialog, PicturesOfTheTopRow) {
    struct Case {
        int picture, axis;
        double degrees;
    };
    for (const Case c : {Case{1, kAxisOx, 0}, Case{2, kAxisOy, 270}, Case{3, kAxisOx, 180},
                         Case{4, kAxisOy, 270}, Case{3, kAxisOy, 90}}) {
        AxisRun a(axes(c.picture, {""}), 1, kAFC, c.axis);
        SCOPED_TRACE("picture " + std::to_string(c.picture));
        a.expect_row(1, testing::projection_row(a.r.run.model, kAFC, c.degrees));
        EXPECT_TRUE(screens_from(a.r, kIntroduction, {kForOtherEquations}));  // no angles
    }
}

TEST(AxisDialog, YesAtTheLastQuestionGivesEveryEquationThePictureAndStopsAsking) {
    auto earlier = [](WorkingModel& m) {
        for (int e = 1; e <= 3; ++e) m.EquationAxes.at(e) = e + 1;
    };
    AxisRun a(axes(3, {"y"}), 4, kAFC, kAxisOx, earlier);
    ASSERT_FALSE(a.status);
    WorkingModel& m = a.r.run.model;
    EXPECT_FALSE(m.AskAxes);
    for (int e = 1; e <= 9; ++e) EXPECT_EQ(m.EquationAxes.at(e), 3) << e;

    // The next projection equation asks nothing and uses the recorded picture.
    ScriptedRun next({});
    next.run.model = m;
    EXPECT_FALSE(testing::ended(next, [](q4::Run& run) { axis_dialog(run, 5, 2, kAxisOy); }));
    EXPECT_EQ(next.frames(), 0);
    EXPECT_EQ(next.run.model.EquationAxes.at(5), 3);
    for (int c = 1; c <= 10; ++c)
        EXPECT_NEAR(next.run.model.ExpectedE.at(5, c),
                    testing::projection_row(m, 2, 90)[static_cast<std::size_t>(c - 1)], 1e-9);

    // ENTER at the question changes only the equation's own picture.
    AxisRun b(axes(2, {""}), 4, kAFC, kAxisOx, earlier);
    EXPECT_TRUE(b.r.run.model.AskAxes);
    const int want[] = {2, 3, 4, 2, 0, 0, 0, 0, 0};
    for (int e = 1; e <= 9; ++e) EXPECT_EQ(b.r.run.model.EquationAxes.at(e), want[e - 1]) << e;
}

TEST(AxisDialog, ReducedPassKeepsThePictureOfEachEquation) {
    AxisRun a({}, 6, 3, kAxisOx, [](WorkingModel& m) {
        m.FullRecheck = false;
        m.CaseLetter = OneSidedCase::F;
        m.EquationAxes.at(6) = 4;
        m.EquationAxes.at(7) = 1;
    });
    ASSERT_FALSE(a.status);
    EXPECT_EQ(a.r.frames(), 0);
    a.expect_row(6, testing::projection_row(a.r.run.model, 3, 180));
    EXPECT_EQ(a.r.run.model.ExpectedE.at(6, 7), 0);
}

TEST(AxisDialog, AnEquationWithoutARecordedPictureIsAskedEvenInTheReducedPass) {
    AxisRun a(axes(2, {""}), 6, 3, kAxisOy, [](WorkingModel& m) {
        m.FullRecheck = false;
        m.CaseLetter = OneSidedCase::F;
    });
    ASSERT_FALSE(a.status);
    EXPECT_EQ(a.r.run.model.EquationAxes.at(6), 2);
    a.expect_row(6, testing::projection_row(a.r.run.model, 3, 270));
}

}  // namespace
}  // namespace q4
