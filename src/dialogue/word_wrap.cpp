#include "dialogue/word_wrap.hpp"

#include "platform/utf8.hpp"

namespace q4 {

namespace {

constexpr std::size_t kShortBracket = 24;  // bytes: a pair of coordinates

}  // namespace

std::vector<std::string> wrap_words(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        // A short bracket is kept whole: "(0, 4.5)" never breaks after its comma.
        std::size_t end = text.find(' ', start);
        const std::size_t open = text.find('(', start);
        if (open < end) {
            const std::size_t close = text.find(')', open);
            if (close != std::string::npos && close - open < kShortBracket)
                end = text.find(' ', close);
        }
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && utf8_length(line) + 1 + utf8_length(word) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace q4
