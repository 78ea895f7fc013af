#include "teacher/shown_text.hpp"

#include <cstdio>

#include "platform/font8x8.hpp"
#include "platform/utf8.hpp"

namespace q4 {

std::string code_point_text(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

std::string shown_text(std::string_view text) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t c = utf8_next(text, i);
        const std::string_view bytes = text.substr(start, i - start);
        if (c == 0xFFFD && !utf8_valid(bytes)) {
            for (const char b : bytes) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "<x%02X>", static_cast<unsigned char>(b));
                out += buffer;
            }
        } else if (font_has(c)) {
            out += bytes;
        } else {
            out += "<" + code_point_text(c) + ">";
        }
    }
    return out + "\"";
}

}  // namespace q4
