#include "group/group_choice.hpp"

#include <gtest/gtest.h>

#include "group/group_file.hpp"
#include "support/scripted_run.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::asks_bodies;
using testing::asks_whether_to_print;
using testing::find_frame;
using testing::screens_from;
using testing::ScriptedRun;
using testing::TempDir;
using testing::text_at;
using testing::write_file;

// The cell of group i is highlighted: white on red over its two rows.
bool highlighted(const TextScreen& s, int i) {
    const int left = 11 + 10 * ((i - 1) % 6);
    const int row = 8 + 3 * ((i - 1) / 6);
    return area_attr(s, left, row, left + 9, row + 1, 0x4F) == ::testing::AssertionSuccess();
}

bool asks_group(const TextScreen& s) {
    return testing::stands_at(s, 16, 3, "Укажите обозначение Вашей  учебной  группы.  Если");
}

class GroupChoice : public ::testing::Test {
protected:
    std::filesystem::path group_file(const std::vector<std::string>& names) {
        const auto p = dir_ / "q-4.dat";
        write_file(p, encode_group_file(100, 200, names));
        return p;
    }
    TempDir dir_;
};

TEST_F(GroupChoice, ScreenAndCells) {
    ScriptedRun r({"", "7", "y", "", "n"}, group_file({"ТМ-11", "ТМ-12", "МТ-21"}));
    EXPECT_EQ(r.finish(), 0);
    ASSERT_TRUE(screens_from(r, asks_group, {asks_whether_to_print, asks_bodies}));
    const TextScreen& s = r.frame(find_frame(r, asks_group));
    EXPECT_TRUE(text_at(s, 16, 3, "Укажите обозначение Вашей  учебной  группы.  Если", 0x1E));
    EXPECT_TRUE(text_at(s, 16, 4, "нужная группа выделена красным цветом, то нажмите", 0x1E));
    EXPECT_TRUE(text_at(s, 16, 5, "клавишу \"y\", затем \"ENTER\",  в  противном  случае", 0x1E));
    EXPECT_TRUE(text_at(s, 16, 6, "нажмите \"ENTER\"", 0x1E));
    EXPECT_TRUE(area_attr(s, 1, 23, 40, 25, 0x3F));
    EXPECT_TRUE(area_attr(s, 41, 23, 80, 25, 0x5F));
    EXPECT_TRUE(text_at(s, 15, 23, "Выбор группы:", 0x3F));
    EXPECT_TRUE(text_at(s, 15, 24, "ENTER", 0x3F));
    EXPECT_TRUE(text_at(s, 54, 23, "Отметить группу:", 0x5F));
    EXPECT_TRUE(text_at(s, 54, 24, "y ENTER", 0x5F));
    EXPECT_TRUE(text_at(s, 11, 8, " ТМ-11    ", 0x4F));
    EXPECT_TRUE(text_at(s, 11, 9, "          ", 0x4F));
    EXPECT_TRUE(text_at(s, 21, 8, " ТМ-12    ", 0x3F));
    EXPECT_TRUE(text_at(s, 31, 8, " МТ-21    ", 0x3F));
    EXPECT_TRUE(area_attr(s, 41, 8, 80, 9, 0x1E));   // no fourth cell
    EXPECT_TRUE(area_attr(s, 1, 10, 80, 22, 0x1E));  // no second row of cells
    // The answer is echoed in the last cell drawn, on its second row.
    EXPECT_EQ(s.cursor_col(), 31);
    EXPECT_EQ(s.cursor_row(), 9);
    EXPECT_EQ(r.run.model.GroupIndex, 1);
}

TEST_F(GroupChoice, EnterStepsThroughTheGroupsAndWrapsToTheFirst) {
    ScriptedRun r({"", "7", "", "", "", "", "н", "", "n"}, group_file({"A", "B", "C"}));
    EXPECT_EQ(r.finish(), 0);
    ASSERT_TRUE(screens_from(r, asks_group,
                             {asks_group, asks_group, asks_group, asks_group,
                              asks_whether_to_print, asks_bodies}));
    const int first = find_frame(r, asks_group);
    const int marked[] = {1, 2, 3, 1, 2};
    for (int f = 0; f < 5; ++f)
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(highlighted(r.frame(first + f), i), i == marked[f]) << f << " " << i;
    EXPECT_EQ(r.run.model.GroupIndex, 2);
}

TEST_F(GroupChoice, AFileWithZeroOr31GroupsAsksNoGroup) {
    for (const char* count : {"0", "31"}) {
        std::string bytes = encode_group_file(1, 2, {"A"});
        bytes[2 * 11] = static_cast<char>(std::string(count).size());
        std::string(count).copy(bytes.data() + 2 * 11 + 1, 2);
        write_file(dir_ / "q-4.dat", bytes);
        ScriptedRun r({"", "7", "", "n"}, dir_ / "q-4.dat");
        EXPECT_EQ(r.finish(), 0);
        EXPECT_TRUE(screens_from(r, testing::asks_variant, {asks_whether_to_print, asks_bodies}))
            << count;
        EXPECT_FALSE(r.run.model.GroupFileFound);
    }
}

TEST_F(GroupChoice, ThirtyCellsInFiveRows) {
    std::vector<std::string> names;
    for (int i = 1; i <= 30; ++i) names.push_back("G" + std::to_string(i));
    ScriptedRun r({}, group_file(names));
    read_group_file(r.run);
    draw_group_cells(r.run, 30);
    const TextScreen& s = r.console.text();
    EXPECT_TRUE(text_at(s, 11, 8, " G1 ", 0x3F));
    EXPECT_TRUE(text_at(s, 61, 8, " G6 ", 0x3F));
    EXPECT_TRUE(text_at(s, 11, 11, " G7 ", 0x3F));
    EXPECT_TRUE(text_at(s, 21, 14, " G14 ", 0x3F));
    EXPECT_TRUE(text_at(s, 11, 17, " G19 ", 0x3F));
    EXPECT_TRUE(text_at(s, 61, 20, " G30 ", 0x4F));
    EXPECT_TRUE(area_attr(s, 61, 20, 70, 21, 0x4F));
    EXPECT_TRUE(area_attr(s, 1, 10, 80, 10, 0x07));  // rows between the cells untouched
    EXPECT_TRUE(area_attr(s, 71, 8, 80, 21, 0x07));
}

TEST_F(GroupChoice, LongNamesStayInTheirCells) {
    ScriptedRun r({}, group_file({"ABCDEFGHI", "ABCDEFGHIJ", "AB"}));
    read_group_file(r.run);
    draw_group_cells(r.run, 1);
    const TextScreen& s = r.console.text();
    EXPECT_TRUE(text_at(s, 11, 8, " ABCDEFGHI", 0x4F));
    EXPECT_TRUE(text_at(s, 11, 9, "          ", 0x4F));
    EXPECT_TRUE(text_at(s, 21, 8, " ABCDEFGHI", 0x3F));
    EXPECT_TRUE(text_at(s, 21, 9, "J         ", 0x3F));
    EXPECT_TRUE(text_at(s, 31, 8, " AB       ", 0x3F));
}

}  // namespace
}  // namespace q4
