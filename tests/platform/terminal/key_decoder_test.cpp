#include "platform/terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace q4 {
namespace {

// Keys written as text: a character as itself, Enter as '\n', Backspace as '\b'.
std::u32string keys_of(const std::vector<std::string>& reads) {
    KeyDecoder d;
    KeyQueue keys;
    for (const std::string& r : reads) d.feed(r, keys);
    std::u32string out;
    while (const std::optional<Key> k = keys.take()) {
        const Key::Kind kind = k->kind;
        out += kind == Key::Kind::Enter ? U'\n' : kind == Key::Kind::Backspace ? U'\b' : k->ch;
    }
    return out;
}

TEST(KeyDecoder, TurnsTerminalBytesIntoKeys) {
    struct Case {
        std::vector<std::string> reads;
        std::u32string keys;
        const char* what;
    };
    const Case cases[] = {
        {{"7\r"}, U"7\n", "Enter as CR"},
        {{"7\n"}, U"7\n", "Enter as LF"},
        {{"7\r\n8"}, U"7\n8", "CR LF is one Enter"},
        {{"\r", "\n"}, U"\n", "CR LF split between reads"},
        {{"\n\n"}, U"\n\n", "two empty lines"},
        {{"ab\x7f", "\x08"}, U"ab\b\b", "Backspace as DEL and as BS"},
        {{"\xd1\x8b\xd0\xa2"}, U"ыТ", "Cyrillic"},
        {{"\xd1", "\x8b"}, U"ы", "a letter split between reads"},
        {{"\xe2\x82\xac"}, U"€", "three bytes"},
        {{"a\x1b[Ab"}, U"ab", "an arrow key"},
        {{"a\x1b[15~b\x1bOPc"}, U"abc", "function keys"},
        {{"\x1b[1;5", "Dx"}, U"x", "a sequence split between reads"},
        {{"\x1b_Gi=31;OK\x1b\\y"}, U"y", "a late kitty answer"},
        {{"\x1b]11;rgb:0000/0000/0000\x07z"}, U"z", "a colour answer ended by BEL"},
        {{"\x1bPq#0;2;0;0;0\x1b\\w"}, U"w", "a device control string"},
        {{"\x1bxq"}, U"q", "Alt with a key"},
        {{"\t\x01\x03\x1a"}, U"", "control keys"},
        {{"\xc2\x85"}, U"", "a C1 control"},
        {{"\xff\xc0\x80\xed\xa0\x80!"}, U"!", "bytes that are no UTF-8"},
        {{"\xd1" "a"}, U"a", "a cut sequence gives way to the next character"},
    };
    for (const Case& c : cases) EXPECT_EQ(keys_of(c.reads), c.keys) << c.what;
}

TEST(KeyDecoder, ALoneEscapeIsDroppedWhenNothingFollows) {
    KeyDecoder d;
    KeyQueue keys;
    d.feed("\x1b", keys);
    EXPECT_TRUE(d.pending());
    d.give_up_pending();
    d.feed("n", keys);
    const std::optional<Key> k = keys.take();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->ch, U'n');
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(d.pending());
}

}  // namespace
}  // namespace q4
