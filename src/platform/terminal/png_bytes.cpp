#include "platform/terminal/png_bytes.hpp"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/palette.hpp"

namespace q4 {

namespace {

void append_data(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), len);
}

void no_flush(png_structp) {}


// libpng reports errors by longjmp, so nothing here owns anything with a destructor.
bool encode(const IndexedImage& img, std::string* out, png_byte* row, std::size_t row_bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append_data, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.width),
                 static_cast<png_uint_32>(img.height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color pal[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb& c = kPalette[static_cast<std::size_t>(i)];
        pal[i] = png_color{c.r, c.g, c.b};
    }
    png_set_PLTE(png, info, pal, 16);
    png_write_info(png, info);
    for (int y = 0; y < img.height; ++y) {
        std::memset(row, 0, row_bytes);
        for (int x = 0; x < img.width; ++x) {
            const auto v = static_cast<png_byte>(img.at(x, y) & 15);
            row[x / 2] |= static_cast<png_byte>(x % 2 ? v : v << 4);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string png_bytes(const IndexedImage& img) {
    std::string out;
    std::vector<png_byte> row(static_cast<std::size_t>((img.width + 1) / 2));
    if (!encode(img, &out, row.data(), row.size()))
        throw std::runtime_error("libpng: cannot encode the picture");
    return out;
}

}  // namespace q4
