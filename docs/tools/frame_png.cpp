// Draws a recorded text frame (NNNN.txt with its NNNN.attr, as q4 --record writes them)
// as the window shows it: every cell in the program's 8x8 font and its colours, 640x200
// pixels in the program's palette, blinking text in its visible phase. The guide's
// pictures of text screens are made with it.
//
// usage: q4_frame_png FRAME.txt OUT.png

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/raster.hpp"
#include "platform/render/indexed_image.hpp"
#include "platform/png/png_bytes.hpp"
#include "platform/text_canvas.hpp"
#include "platform/text_screen.hpp"
#include "platform/utf8.hpp"

namespace {

std::vector<std::string> read_lines(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() != static_cast<std::size_t>(q4::TextScreen::kRows))
        throw std::runtime_error(file + " has not 25 lines");
    return lines;
}

q4::TextScreen read_frame(const std::string& txt) {
    const std::string attr = txt.substr(0, txt.size() - 4) + ".attr";
    const std::vector<std::string> text = read_lines(txt), attrs = read_lines(attr);
    q4::TextScreen screen;
    for (int row = 1; row <= q4::TextScreen::kRows; ++row) {
        const std::u32string chars = q4::utf8_decode(text[static_cast<std::size_t>(row - 1)]);
        const std::string& hex = attrs[static_cast<std::size_t>(row - 1)];
        if (chars.size() != static_cast<std::size_t>(q4::TextScreen::kCols) ||
            hex.size() != static_cast<std::size_t>(2 * q4::TextScreen::kCols))
            throw std::runtime_error(txt + ": row " + std::to_string(row) + " is not 80 cells");
        for (int col = 1; col <= q4::TextScreen::kCols; ++col) {
            const auto i = static_cast<std::size_t>(col - 1);
            screen.cell(col, row) =
                q4::Cell{chars[i], static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16))};
        }
    }
    return screen;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: q4_frame_png FRAME.txt OUT.png\n";
        return 2;
    }
    try {
        q4::IndexedImage image(q4::Raster::kWidth, q4::Raster::kHeight);
        q4::draw_text_canvas(read_frame(argv[1]), true, std::nullopt, image.px);
        std::ofstream out(argv[2], std::ios::binary);
        out << q4::png_bytes(image);
        out.close();
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "q4_frame_png: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
