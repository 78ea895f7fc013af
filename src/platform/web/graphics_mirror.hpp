#pragma once
// The graphics page for the text mirror: the texts drawn on it with the 8x8 font (point
// letters, reaction names, key hints) given back as characters in their 80x25 cells, as
// the terminal's character pictures find them; the lines and fills are left out. Texts in
// or on red or light red, the colours of the marked picture and of the errors, are marked.

#include <string>

#include "platform/render/raster_cells.hpp"

namespace q4 {

struct MirrorScreen {
    std::string rows;   // 25 rows of UTF-8, each ended by '\n', trailing blanks kept
    std::string attrs;  // 25 rows of 160 hex digits: 4f where the text is marked, else 0f
};

// page: 640 * 200 colour indices as shown (colour 0 already the background).
MirrorScreen graphics_mirror(RasterCells& cells, const std::vector<std::uint8_t>& page);

}  // namespace q4
