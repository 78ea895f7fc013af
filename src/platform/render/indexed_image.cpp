#include "platform/render/indexed_image.hpp"

namespace q4 {

IndexedImage visible_image(const Raster& raster) {
    IndexedImage img(Raster::kWidth, Raster::kHeight);
    const auto& page = raster.page(raster.visible_page());
    const auto bg = static_cast<std::uint8_t>(raster.background());
    for (std::size_t i = 0; i < img.px.size(); ++i) img.px[i] = page[i] == 0 ? bg : page[i];
    return img;
}

IndexedImage scale_nearest(const IndexedImage& src, int w, int h) {
    IndexedImage out(w, h);
    std::vector<int> sx(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
        sx[static_cast<std::size_t>(x)] =
            static_cast<int>(static_cast<long long>(x) * src.width / w);
    for (int y = 0; y < h; ++y) {
        const int syy = static_cast<int>(static_cast<long long>(y) * src.height / h);
        const std::uint8_t* in = &src.px[IndexedImage::pixels(syy, src.width)];
        std::uint8_t* o = &out.px[IndexedImage::pixels(y, w)];
        for (int x = 0; x < w; ++x) o[x] = in[sx[static_cast<std::size_t>(x)]];
    }
    return out;
}

}  // namespace q4
