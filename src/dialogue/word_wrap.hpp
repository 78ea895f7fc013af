#pragma once
// Breaking a text into lines for a panel or the protocol.

#include <cstddef>
#include <string>
#include <vector>

namespace q4 {

// Lines of at most `width` characters (code points), broken at blanks; a short bracket
// such as a pair of coordinates "(0, 4.5)" is kept whole. A word longer than the width
// stands alone on its line.
std::vector<std::string> wrap_words(const std::string& text, std::size_t width);

}  // namespace q4
