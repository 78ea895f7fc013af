#pragma once
// A picture of colour indices 0..15, as the student sees a raster page.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster.hpp"

namespace q4 {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> px;  // row by row

    IndexedImage() = default;
    // w, h >= 0; the number of pixels is counted in size_t, so that no width and height
    // an int holds can overflow it (memory may still run out: std::bad_alloc).
    IndexedImage(int w, int h) : width(w), height(h), px(pixels(w, h), 0) {}
    std::uint8_t at(int x, int y) const { return px[index(x, y)]; }
    std::uint8_t& at(int x, int y) { return px[index(x, y)]; }
    bool operator==(const IndexedImage&) const = default;

    static std::size_t pixels(int w, int h) {
        return static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

// The visible page with colour 0 replaced by the background colour.
IndexedImage visible_image(const Raster& raster);
// Nearest-neighbour scaling to w x h (w, h >= 1).
IndexedImage scale_nearest(const IndexedImage& src, int w, int h);

}  // namespace q4
