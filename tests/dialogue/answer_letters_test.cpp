#include "dialogue/answer_letters.hpp"

#include <gtest/gtest.h>

namespace q4 {
namespace {

TEST(AnswerLetters, EachAnswerInItsFourForms) {
    struct Case {
        char letter;
        const char* forms[4];
    };
    const Case cases[] = {
        {'s', {"s", "S", "ы", "Ы"}}, {'n', {"n", "N", "т", "Т"}}, {'y', {"y", "Y", "н", "Н"}},
        {'r', {"r", "R", "к", "К"}}, {'c', {"c", "C", "с", "С"}},
    };
    for (const Case& c : cases)
        for (const char* form : c.forms) EXPECT_TRUE(answer_is(form, c.letter)) << form;
}

TEST(AnswerLetters, OnlyTheLetterAloneCounts) {
    for (const char* line : {"", " y", "y ", "yy", "нн", "н ", "Yes", "t", "e", "\xD0"})
        EXPECT_FALSE(answer_is(line, 'y')) << '"' << line << '"';
    // The letters of other keys, Latin or Cyrillic, are other answers.
    EXPECT_FALSE(answer_is("т", 'y'));
    EXPECT_FALSE(answer_is("c", 's'));
    EXPECT_FALSE(answer_is("ы", 'c'));
    // The Latin "c" and the Cyrillic "с" look alike but are both c; the Cyrillic "у" (the
    // key of e) is not y.
    EXPECT_TRUE(answer_is("с", 'c'));
    EXPECT_FALSE(answer_is("у", 'y'));
}

TEST(AnswerLetters, RussianLayoutCoversEveryLetterKey) {
    const char32_t row[] = U"йцукенгшщзфывапролдячсмить";
    const char latin[] = "qwertyuiopasdfghjklzxcvbnm";
    for (int i = 0; i < 26; ++i) EXPECT_EQ(russian_key_letter(latin[i]), row[i]) << latin[i];
}

}  // namespace
}  // namespace q4
