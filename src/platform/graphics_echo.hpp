#pragma once
// What the student types while a picture is shown: the characters stand in the 8x8 cells
// of the text cursor on the visible page, in the colours of the current attribute, so he
// sees his answer; the picture under them comes back when the line ends.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster.hpp"

namespace q4 {

class GraphicsEcho {
public:
    // col, row: the text cursor on the screen (1-based), where the first character goes.
    GraphicsEcho(Raster& raster, int col, int row, std::uint8_t attr);
    ~GraphicsEcho();
    GraphicsEcho(const GraphicsEcho&) = delete;
    GraphicsEcho& operator=(const GraphicsEcho&) = delete;

    // The picture as it was, with `line` over it from the cursor on (wrapping at column 80,
    // cut at the bottom of the screen).
    void show(const std::u32string& line);

private:
    Raster& raster_;
    int page_;
    int col_, row_;
    int fg_, bg_;
    // The picture under the text rows the echo has covered so far, from the cursor's row
    // down: kept as the line grows and put back at every key, so a key copies the rows of
    // the line, not the whole page.
    int band_top_;
    std::vector<std::uint8_t> saved_;
};

}  // namespace q4
