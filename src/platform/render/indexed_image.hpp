#pragma once
// A picture of colour indices 0..15, as the student sees a raster page.

#include <cstdint>
#include <vector>

#include "platform/raster.hpp"

namespace q4 {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> px;  // row by row

    IndexedImage() = default;
    IndexedImage(int w, int h) : width(w), height(h), px(static_cast<std::size_t>(w * h), 0) {}
    std::uint8_t at(int x, int y) const { return px[static_cast<std::size_t>(y * width + x)]; }
    std::uint8_t& at(int x, int y) { return px[static_cast<std::size_t>(y * width + x)]; }
    bool operator==(const IndexedImage&) const = default;
};

// The visible page with colour 0 replaced by the background colour.
IndexedImage visible_image(const Raster& raster);
// Nearest-neighbour scaling to w x h.
IndexedImage scale_nearest(const IndexedImage& src, int w, int h);

}  // namespace q4
