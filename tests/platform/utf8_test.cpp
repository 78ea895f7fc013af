#include "platform/utf8.hpp"

#include <gtest/gtest.h>

namespace q4 {
namespace {

TEST(Utf8, RoundTripsCyrillicAndCountsCharacters) {
    const std::string s = "Вариант 7ё";
    EXPECT_EQ(utf8_length(s), 10u);
    EXPECT_EQ(utf8_encode(utf8_decode(s)), s);
    EXPECT_TRUE(utf8_valid(s));
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    const Case cases[] = {
        {"\x8f", U"\uFFFD"},               // lone continuation byte
        {"a\xd0", U"a\uFFFD"},             // truncated at the end
        {"\xc0\xaf", U"\uFFFD"},           // overlong
        {"\xed\xa0\x80", U"\uFFFD"},       // surrogate
        {"\xd0x", U"\uFFFDx"},             // bad continuation keeps the next char
        {"\xe2\x96\x91", U"\u2591"},       // a valid three-byte character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8_decode(c.bytes), c.decoded) << c.bytes;
        EXPECT_EQ(utf8_valid(c.bytes), c.decoded.find(U'\uFFFD') == std::u32string::npos);
    }
}

}  // namespace
}  // namespace q4
