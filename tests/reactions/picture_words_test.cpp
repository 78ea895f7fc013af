#include "reactions/picture_words.hpp"

#include <gtest/gtest.h>

namespace q4 {
namespace {

// The words against the pictures as the catalogue draws them: arrows at 0, 90, 180 and
// 270 degrees, the couple's arc with its arrow head at the counter-clockwise end ("+") or
// at the clockwise one ("-"), the free forces at the marked angles A and B.
TEST(PictureWords, SayWhatEachKindOfPictureDraws) {
    struct Case {
        int code;
        const char* words;
    };
    const Case cases[] = {
        {1, "рисунок 1 из 31: реакций нет."},
        {2, "рисунок 2 из 31: Rx вправо."},
        {3, "рисунок 3 из 31: Ry вверх."},
        {4, "рисунок 4 из 31: Rx влево."},
        {5, "рисунок 5 из 31: Ry вниз."},
        {9, "рисунок 9 из 31: Rx влево, Ry вниз."},
        {10, "рисунок 10 из 31: Rx вправо, момент M против часовой стрелки."},
        {17, "рисунок 17 из 31: Ry вниз, момент M по часовой стрелке."},
        {21, "рисунок 21 из 31: Rx влево, Ry вниз, момент M против часовой стрелки."},
        {26, "рисунок 26 из 31: сила R под углом A к оси x."},
        {28, "рисунок 28 из 31: сила R под углом A к оси x, момент M против часовой стрелки."},
        {31, "рисунок 31 из 31: сила R под углом A к оси x, сила R под углом B к оси x, "
             "момент M по часовой стрелке."},
    };
    for (const Case& c : cases) EXPECT_EQ(picture_words(c.code), c.words) << "code " << c.code;
}

}  // namespace
}  // namespace q4
