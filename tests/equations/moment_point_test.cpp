#include "equations/moment_point.hpp"

#include <gtest/gtest.h>

#include "equation_fixture.hpp"
#include "equations/expected_coefficients.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::ScriptedRun;
using testing::text_at;

constexpr int kCED = 2;  // C(0, 8), E(-9, 4), D(-9, 0)

struct MomentRun {
    MomentRun(std::vector<std::string> lines, int e, int s) : r(std::move(lines)) {
        r.run.model = testing::variant1_for_equations();
        status = testing::ended(r, [&](Run& run) { moment_point_dialog(run, e, s); });
    }
    testing::Row row(int e) const {
        const auto& m = r.run.model;
        testing::Row out;
        for (int c = 1; c <= 10; ++c) out.push_back(expected_of_case(m).at(e, c));
        return out;
    }
    ScriptedRun r;
    std::optional<int> status;
};

void expect_rows_near(const testing::Row& got, const testing::Row& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t c = 0; c < got.size(); ++c)
        EXPECT_NEAR(got[c], want[c], 1e-9) << "column " << c + 1;
}

TEST(MomentPoint, ByCellAndByCoordinatesGiveTheSameRow) {
    MomentRun cell({"", "y"}, 3, kCED);
    MomentRun coordinates({"", "", "", "Н", "-9", "4"}, 3, kCED);
    ASSERT_FALSE(cell.status);
    ASSERT_FALSE(coordinates.status);
    const testing::Row want = testing::moment_row(cell.r.run.model, kCED, -9, 4);
    expect_rows_near(cell.row(3), want);
    expect_rows_near(coordinates.row(3), want);
    for (const MomentRun* m : {&cell, &coordinates}) {
        EXPECT_EQ(m->r.run.model.MomentPointXY.at(3).at(1), -9);
        EXPECT_EQ(m->r.run.model.MomentPointXY.at(3).at(2), 4);
    }
    EXPECT_EQ(want[2], -4);  // XC at C, four units above E
}

TEST(MomentPoint, ChoiceLayoutAndTheHighlightRoundTheCells) {
    MomentRun m({"", "n", "s", "", "y"}, 1, kCED);
    ASSERT_FALSE(m.status);
    EXPECT_EQ(m.r.run.model.MomentPointXY.at(1).at(2), 8);  // round to C again
    const TextScreen& s = m.r.frame(1);
    EXPECT_TRUE(text_at(s, 15, 2, "Укажите точку, относительно которой Вы определяли", 0x1E));
    EXPECT_TRUE(text_at(s, 15, 6, "случае нажмите \"ENTER\"", 0x1E));
    EXPECT_TRUE(area_attr(s, 1, 23, 40, 25, 0x3F));
    EXPECT_TRUE(area_attr(s, 41, 23, 80, 25, 0x5F));
    EXPECT_TRUE(text_at(s, 15, 23, "Выбор точки:", 0x3F));
    EXPECT_TRUE(text_at(s, 15, 24, "ENTER", 0x3F));
    EXPECT_TRUE(text_at(s, 54, 23, "Отметить точку:", 0x5F));
    EXPECT_TRUE(text_at(s, 54, 24, "y ENTER", 0x5F));
    const char letters[] = "CED";
    for (int n = 1; n <= 5; ++n) {
        const int k = (n - 1) % 4 + 1;
        const TextScreen& f = m.r.frame(n);
        for (int i = 1; i <= 3; ++i) {
            const std::uint8_t a = i == k ? 0x4F : 0x3F;
            EXPECT_TRUE(area_attr(f, 7 * i + 8, 9, 7 * i + 14, 10, a)) << n << " " << i;
            EXPECT_TRUE(text_at(f, 7 * i + 11, 9, std::string(1, letters[i - 1]), a));
        }
        const std::uint8_t other = k == 4 ? 0x4F : 0x3F;
        EXPECT_TRUE(area_attr(f, 36, 9, 51, 10, other)) << n;
        EXPECT_TRUE(text_at(f, 38, 9, "Другая точка", other));
    }
}

TEST(MomentPoint, AnInvalidCoordinateAsksForXAgain) {
    MomentRun m({"", "", "", "y", "1", "1,5", "+2", "5 ", "x", "0", "-0.5"}, 1, kCED);
    ASSERT_FALSE(m.status);
    EXPECT_EQ(m.r.run.model.MomentPointXY.at(1).at(1), 0);
    EXPECT_EQ(m.r.run.model.MomentPointXY.at(1).at(2), -0.5);
    expect_rows_near(m.row(1), testing::moment_row(m.r.run.model, kCED, 0, -0.5));
    // Panels asking x: frames 5, 7, 9, 10; each a fresh panel with an empty field.
    for (int n : {5, 7, 9, 10}) {
        const TextScreen& s = m.r.frame(n);
        EXPECT_TRUE(area_attr(s, 16, 9, 63, 11, 0x3F)) << n;
        EXPECT_TRUE(text_at(s, 20, 10, "Введите координаты  (x,y)  данной  точки", 0x3F));
        EXPECT_TRUE(text_at(s, 20, 11, "в  системе  координат,  начало   которой", 0x3F));
        EXPECT_TRUE(text_at(s, 20, 12, "расположено в ", 0x3F));
        EXPECT_TRUE(text_at(s, 34, 12, "точке A", 0x4F));
        EXPECT_TRUE(text_at(s, 41, 12, ", ось Ax направлена", 0x3F));
        EXPECT_TRUE(text_at(s, 20, 13, "вправо", 0x4F));
        EXPECT_TRUE(text_at(s, 26, 13, " а ось Ay - ", 0x3F));
        EXPECT_TRUE(text_at(s, 38, 13, "вверх", 0x4F));
        EXPECT_TRUE(text_at(s, 43, 13, ".", 0x3F));
        EXPECT_TRUE(text_at(s, 20, 14, "x =      ", 0x3F)) << n;
        EXPECT_EQ(s.text_at(20, 15, 4), "    ");
    }
    for (int n : {6, 8, 11}) EXPECT_TRUE(text_at(m.r.frame(n), 20, 15, "y = ", 0x3F)) << n;
    // Four times the choice of the point, then x and y with x asked again twice.
    const testing::ScreenTest point = testing::shows(38, 9, "Другая точка");
    const testing::ScreenTest x = [](const TextScreen& s) {
        return testing::stands_at(s, 20, 14, "x =") && s.text_at(20, 15, 4) == "    ";
    };
    const testing::ScreenTest y = testing::shows(20, 15, "y = ");
    EXPECT_TRUE(testing::screens_from(m.r, point, {point, point, point, x, y, x, y, x, x, y}));
    EXPECT_EQ(m.r.beeps(), 0);
}

TEST(MomentPointCells, SevenPointsFitTheRowEightPutTheOtherPointBelow) {
    WorkingModel m = testing::variant1_for_equations();
    TextScreen t;
    ASSERT_EQ(m.PointCount.at(6), 7);
    moment_point_cells(t, m, 6, 8);
    EXPECT_TRUE(area_attr(t, 64, 9, 79, 10, 0x4F));
    EXPECT_TRUE(text_at(t, 66, 9, "Другая точка", 0x4F));
    EXPECT_TRUE(text_at(t, 57, 9, "   N   ", 0x3F));
    EXPECT_EQ(t.cell(80, 9).attr, 0x07);  // untouched

    TextScreen u;
    ASSERT_EQ(m.PointCount.at(4), 8);
    moment_point_cells(u, m, 4, 8);
    EXPECT_TRUE(text_at(u, 64, 9, "   N   ", 0x4F));
    EXPECT_TRUE(text_at(u, 57, 9, "   K   ", 0x3F));
    EXPECT_TRUE(area_attr(u, 71, 9, 80, 10, 0x07));
    EXPECT_TRUE(area_attr(u, 15, 12, 30, 13, 0x3F));
    EXPECT_TRUE(text_at(u, 17, 12, "Другая точка", 0x3F));
    moment_point_cells(u, m, 4, 9);
    EXPECT_TRUE(text_at(u, 64, 9, "   N   ", 0x3F));
    EXPECT_TRUE(text_at(u, 17, 12, "Другая точка", 0x4F));
}

TEST(MomentPoint, ReducedPassTakesTheKeptPointWithoutAsking) {
    ScriptedRun r({});
    WorkingModel& m = r.run.model = testing::variant1_for_equations();
    m.FullRecheck = false;
    m.CaseLetter = OneSidedCase::F;
    m.MomentPointXY.at(2).at(1) = -5;
    m.MomentPointXY.at(2).at(2) = 2;
    EXPECT_FALSE(testing::ended(r, [](q4::Run& run) { moment_point_dialog(run, 2, 3); }));
    EXPECT_EQ(r.frames(), 0);
    const testing::Row want = testing::moment_row(m, 3, -5, 2);
    for (int c = 1; c <= 10; ++c) {
        EXPECT_NEAR(m.ExpectedF.at(2, c), want[static_cast<std::size_t>(c - 1)], 1e-9);
        EXPECT_EQ(m.ExpectedE.at(2, c), 0);
    }
}

}  // namespace
}  // namespace q4
