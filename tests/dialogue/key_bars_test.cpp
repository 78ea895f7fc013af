#include "dialogue/key_bars.hpp"

#include <gtest/gtest.h>

#include "support/scripted_run.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::text_at;

TEST(KeyBars, EnterBarClearsTheScreenAndFillsTheBottomRows) {
    TextScreen t;
    t.write_text("left over");
    enter_bar(t);
    EXPECT_TRUE(text_at(t, 1, 1, "         ", 0x1E));
    EXPECT_TRUE(area_attr(t, 1, 1, 80, 22, 0x1E));
    EXPECT_TRUE(area_attr(t, 1, 23, 80, 25, 0x5F));
    EXPECT_TRUE(text_at(t, 38, 24, "ENTER", 0x5F));
    EXPECT_EQ(t.row_text(23), std::string(80, ' '));
    // The bar leaves the whole screen as the window, yellow on blue.
    EXPECT_EQ(t.window_width(), 80);
    EXPECT_EQ(t.window_height(), 25);
    EXPECT_EQ(t.attr(), 0x1E);
}

TEST(KeyBars, FieldsOfTheTwoThreeAndFourKeyBars) {
    TextScreen two;
    two_key_bar(two, {"Выбор группы:", "ENTER", 15}, {"Отметить группу:", "y ENTER", 14});
    EXPECT_TRUE(area_attr(two, 1, 23, 40, 25, 0x3F));
    EXPECT_TRUE(area_attr(two, 41, 23, 80, 25, 0x5F));
    EXPECT_TRUE(text_at(two, 15, 23, "Выбор группы:", 0x3F));
    EXPECT_TRUE(text_at(two, 15, 24, "ENTER", 0x3F));
    EXPECT_TRUE(text_at(two, 54, 23, "Отметить группу:", 0x5F));
    EXPECT_TRUE(text_at(two, 54, 24, "y ENTER", 0x5F));

    TextScreen three;
    three_key_bar(three, {"Ввод варианта:", "номер ENTER", 8});
    EXPECT_TRUE(area_attr(three, 1, 23, 27, 25, 0x7F));
    EXPECT_TRUE(area_attr(three, 28, 23, 55, 25, 0x5F));
    EXPECT_TRUE(area_attr(three, 56, 23, 80, 25, 0x6F));
    EXPECT_TRUE(text_at(three, 11, 23, "Помощь:", 0x7F));
    EXPECT_TRUE(text_at(three, 11, 24, "s ENTER", 0x7F));
    EXPECT_TRUE(text_at(three, 35, 23, "Ввод варианта:", 0x5F));
    EXPECT_TRUE(text_at(three, 35, 24, "номер ENTER", 0x5F));
    EXPECT_TRUE(text_at(three, 65, 23, "Выход:", 0x6F));
    EXPECT_TRUE(text_at(three, 65, 24, "n ENTER", 0x6F));
    EXPECT_EQ(three.row_text(25), std::string(80, ' '));

    TextScreen four;
    four_key_bar(four, {"Ввод:", "число ENTER", 4}, {"Заново:", "r ENTER", 3});
    EXPECT_TRUE(area_attr(four, 1, 23, 20, 25, 0x7F));
    EXPECT_TRUE(area_attr(four, 21, 23, 40, 25, 0x3F));
    EXPECT_TRUE(area_attr(four, 41, 23, 60, 25, 0x5F));
    EXPECT_TRUE(area_attr(four, 61, 23, 80, 25, 0x6F));
    EXPECT_TRUE(text_at(four, 7, 23, "Помощь:", 0x7F));
    EXPECT_TRUE(text_at(four, 7, 24, "s ENTER", 0x7F));
    EXPECT_TRUE(text_at(four, 24, 23, "Ввод:", 0x3F));
    EXPECT_TRUE(text_at(four, 24, 24, "число ENTER", 0x3F));
    EXPECT_TRUE(text_at(four, 43, 23, "Заново:", 0x5F));
    EXPECT_TRUE(text_at(four, 43, 24, "r ENTER", 0x5F));
    EXPECT_TRUE(text_at(four, 68, 23, "Выход:", 0x6F));
    EXPECT_TRUE(text_at(four, 68, 24, "n ENTER", 0x6F));
}

}  // namespace
}  // namespace q4
