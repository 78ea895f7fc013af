#include "platform/png/png_bytes.hpp"

#include <stdexcept>

#include "platform/png/png_writer.hpp"

namespace q4 {

std::string png_bytes(const IndexedImage& img) {
    std::string out;
    if (!encode_png(img.px.data(), img.width, img.height, kPalette, out))
        throw std::runtime_error("libpng: cannot encode the picture");
    return out;
}

}  // namespace q4
