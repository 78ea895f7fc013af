#pragma once
#include <string>

#include "platform/terminal/indexed_image.hpp"

namespace q4 {

// The picture as a 4-bit paletted PNG in the PC palette, in memory.
std::string png_bytes(const IndexedImage& img);

}  // namespace q4
