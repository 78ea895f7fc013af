#pragma once
// Sixel pictures: the DEC graphics format that xterm, foot, WezTerm, mlterm and others
// show inline.

#include <string>

#include "platform/render/indexed_image.hpp"

namespace q4 {

// The whole picture as one DCS string in the 16 PC colours, with square pixels (the
// caller scales it for the raster's aspect), run-length coded.
std::string sixel_image(const IndexedImage& img);

}  // namespace q4
