#pragma once
// How a block of the protocol is named in the messages on standard error: by its first
// line that is not blank, without the blanks around it.

#include <string>
#include <string_view>

namespace q4 {

inline std::string block_name(std::string_view block) {
    while (!block.empty()) {
        const std::size_t end = block.find('\n');
        std::string_view line = block.substr(0, end);
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string_view::npos) {
            line = line.substr(first, line.find_last_not_of(' ') - first + 1);
            return "\"" + std::string(line) + "\"";
        }
        if (end == std::string_view::npos) break;
        block.remove_prefix(end + 1);
    }
    return "(an empty block)";
}

}  // namespace q4
