// The frame files' PNG through libpng, linked into the tests, the tools and the module
// q4-png.so; q4 itself reaches it only through the module.
#include "platform/page_png.hpp"

#include <stdexcept>
#include <string>

#include "platform/png/png_writer.hpp"

namespace q4 {

void write_page_png(const Raster& raster, int page, const std::filesystem::path& file) {
    const std::string failure = write_png_file(raster.page(page).data(), Raster::kWidth,
                                               Raster::kHeight, page_palette(raster.background()),
                                               file.c_str());
    if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace q4
