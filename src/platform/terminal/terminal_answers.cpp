#include "platform/terminal/terminal_answers.hpp"

#include <vector>

#include "platform/terminal/kitty_image.hpp"

namespace q4 {

namespace {

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

int to_int(std::string_view s) {
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9' || v > 100000) return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool believed(int cell_width, int cell_height) {
    return cell_width >= 1 && cell_width <= kMaxCellPixels && cell_height >= 1 &&
           cell_height <= kMaxCellPixels;
}

}  // namespace

CellPixels cell_pixels(const TerminalAnswers& answers, const TerminalSize& size) {
    if (believed(answers.cell_width, answers.cell_height))
        return {answers.cell_width, answers.cell_height};
    if (size.cols > 0 && size.rows > 0) {
        const int w = size.width_px / size.cols;
        const int h = size.height_px / size.rows;
        if (believed(w, h)) return {w, h};
    }
    return {8, 16};
}

std::string terminal_questions(bool ask_kitty) {
    return (ask_kitty ? kitty_query() : std::string()) + "\x1b[16t" + "\x1b[c";
}

TerminalAnswers parse_terminal_answers(std::string_view bytes) {
    TerminalAnswers a;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] != '\x1b' || i + 1 >= bytes.size()) {
            a.typed += bytes[i++];
            continue;
        }
        const char kind = bytes[i + 1];
        if (kind == '[') {
            std::size_t j = i + 2;
            while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
            if (j >= bytes.size()) break;  // cut off: the rest is no key either
            const std::string_view params = bytes.substr(i + 2, j - i - 2);
            const char final = bytes[j];
            if (final == 'c' && !params.empty() && params[0] == '?') {
                a.complete = true;
                for (std::string_view p : split(params.substr(1), ';'))
                    if (p == "4") a.sixel = true;
            } else if (final == 't') {
                const auto p = split(params, ';');
                if (p.size() == 3 && p[0] == "6") {
                    a.cell_height = to_int(p[1]);
                    a.cell_width = to_int(p[2]);
                }
            }
            i = j + 1;
        } else if (kind == '_' || kind == 'P' || kind == ']') {
            std::size_t end = bytes.find("\x1b\\", i + 2);
            const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
            const std::string_view body = bytes.substr(i + 2, stop - i - 2);
            if (kind == '_' && body.size() > 1 && body[0] == 'G') {
                const std::size_t semi = body.find(';');
                if (semi != std::string_view::npos) {
                    bool ours = false;
                    for (std::string_view kv : split(body.substr(1, semi - 1), ','))
                        if (kv == "i=31") ours = true;
                    if (ours && body.substr(semi + 1) == "OK") a.kitty = true;
                }
            }
            i = end == std::string_view::npos ? bytes.size() : end + 2;
        } else {
            a.typed += bytes[i++];
        }
    }
    return a;
}

}  // namespace q4
