#pragma once
#include <string>
#include <string_view>

namespace q4 {

// Decodes UTF-8; a malformed byte becomes U+FFFD so that no input is ever lost silently.
std::u32string utf8_decode(std::string_view s);
// The character at s[i] (i < s.size()), decoded as utf8_decode does; i moves past it.
char32_t utf8_next(std::string_view s, std::size_t& i);
std::string utf8_encode(std::u32string_view s);
std::string utf8_encode(char32_t c);
bool utf8_valid(std::string_view s);
// Number of characters (code points) of a UTF-8 string.
std::size_t utf8_length(std::string_view s);

}  // namespace q4
