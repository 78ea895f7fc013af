#include "platform/terminal/sixel_image.hpp"

#include <array>

#include "platform/palette.hpp"

namespace q4 {

namespace {

int percent(std::uint8_t v) { return (v * 100 + 127) / 255; }

void put_run(std::string& out, char sixel, int count) {
    // "!n" followed by the character is shorter from four repetitions on.
    if (count >= 4) {
        out += '!';
        out += std::to_string(count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

}  // namespace

std::string sixel_image(const IndexedImage& img) {
    // P1 = 9: square pixels; P2 = 1: pixels we do not paint keep the terminal's colour
    // (we paint them all anyway).
    std::string out =
        "\x1bP9;1;0q\"1;1;" + std::to_string(img.width) + ";" + std::to_string(img.height);
    std::array<bool, 16> used{};
    for (std::uint8_t p : img.px) used[p & 15] = true;
    for (int c = 0; c < 16; ++c) {
        if (!used[static_cast<std::size_t>(c)]) continue;
        const Rgb& rgb = kPalette[static_cast<std::size_t>(c)];
        out += '#' + std::to_string(c) + ";2;" + std::to_string(percent(rgb.r)) + ';' +
               std::to_string(percent(rgb.g)) + ';' + std::to_string(percent(rgb.b));
    }
    std::string line(static_cast<std::size_t>(img.width), '?');
    for (int top = 0; top < img.height; top += 6) {
        if (top > 0) out += '-';
        const int rows = img.height - top < 6 ? img.height - top : 6;
        std::array<bool, 16> in_band{};
        for (int y = top; y < top + rows; ++y)
            for (int x = 0; x < img.width; ++x) in_band[img.at(x, y) & 15] = true;
        bool first = true;
        for (int c = 0; c < 16; ++c) {
            if (!in_band[static_cast<std::size_t>(c)]) continue;
            int last = -1;
            for (int x = 0; x < img.width; ++x) {
                int bits = 0;
                for (int r = 0; r < rows; ++r)
                    if ((img.at(x, top + r) & 15) == c) bits |= 1 << r;
                line[static_cast<std::size_t>(x)] = static_cast<char>(0x3F + bits);
                if (bits) last = x;
            }
            if (!first) out += '$';
            first = false;
            out += '#' + std::to_string(c);
            // Runs of the line up to its last painted column; the empty rest is left out.
            for (int x = 0; x <= last;) {
                int n = 1;
                while (x + n <= last &&
                       line[static_cast<std::size_t>(x + n)] == line[static_cast<std::size_t>(x)])
                    ++n;
                put_run(out, line[static_cast<std::size_t>(x)], n);
                x += n;
            }
        }
    }
    out += "\x1b\\";
    return out;
}

}  // namespace q4
