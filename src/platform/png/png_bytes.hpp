#pragma once
// The terminal's picture as PNG bytes through libpng, for the tests and tools; the
// terminal itself encodes through the module q4-png.so (platform/png_module.hpp).
#include <string>

#include "platform/render/indexed_image.hpp"

namespace q4 {

// The picture as a 4-bit paletted PNG in the PC palette, in memory. Throws
// std::runtime_error when libpng cannot encode it.
std::string png_bytes(const IndexedImage& img);

}  // namespace q4
