// The entry points of q4-png.so. Nothing of the C++ runtime crosses: the pictures come
// in as plain bytes, the failures go out as text in the caller's buffer.

#include <cstdio>
#include <exception>
#include <string>

#include "platform/png/png_writer.hpp"
#include "platform/png_module.hpp"
#include "platform/raster.hpp"

namespace {

void tell(char* why, std::size_t why_size, const char* text) noexcept {
    if (why && why_size > 0) std::snprintf(why, why_size, "%s", text);
}

}  // namespace

extern "C" int q4_png_abi() noexcept { return q4::kPngModuleAbi; }

extern "C" int q4_png_write_page(const unsigned char* pixels, int background, const char* path,
                                 char* why, std::size_t why_size) noexcept {
    try {
        const std::string failure = q4::write_png_file(pixels, q4::Raster::kWidth,
                                                       q4::Raster::kHeight,
                                                       q4::page_palette(background), path);
        if (failure.empty()) return 1;
        tell(why, why_size, failure.c_str());
    } catch (const std::exception& e) {
        tell(why, why_size, e.what());
    }
    return 0;
}

extern "C" int q4_png_encode(const unsigned char* pixels, int width, int height,
                             q4::PngModule::Sink sink, void* sink_data, char* why,
                             std::size_t why_size) noexcept {
    try {
        std::string png;
        if (!q4::encode_png(pixels, width, height, q4::kPalette, png)) {
            tell(why, why_size, "libpng: cannot encode the picture");
            return 0;
        }
        if (sink(sink_data, reinterpret_cast<const unsigned char*>(png.data()), png.size()))
            return 1;
        tell(why, why_size, "PNG: no memory for the picture");
    } catch (const std::exception& e) {
        tell(why, why_size, e.what());
    }
    return 0;
}
