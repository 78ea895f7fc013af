#pragma once
// Code page 866, the Cyrillic DOS code page in which group files of the DOS program were
// written.

#include <string>
#include <string_view>

namespace q4 {

char32_t cp866_char(unsigned char byte);
std::string cp866_to_utf8(std::string_view bytes);

}  // namespace q4
