#pragma once
// Text from the command line as the messages of q4-teacher show it: safe to print on a
// terminal, and exactly what q4 itself could draw.

#include <string>
#include <string_view>

namespace q4 {

// "U+0416" for U+0416: at least four hexadecimal digits.
std::string code_point_text(char32_t c);

// The text in double quotes: every character that q4's 8x8 font lacks (control
// characters and escape sequences among them) as <U+XXXX>, every byte that is not
// UTF-8 as <xHH>.
std::string shown_text(std::string_view text);

}  // namespace q4
