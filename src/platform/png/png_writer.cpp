#include "platform/png/png_writer.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <system_error>
#include <vector>

namespace q4 {

namespace {

// libpng's own handlers would print on standard error, over the student's screen.
[[noreturn]] void png_failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warned(png_structp, png_const_charp) {}

void append_data(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    bool appended = true;
    try {
        out->append(reinterpret_cast<const char*>(data), len);
    } catch (...) {
        appended = false;
    }
    // No exception may pass through libpng's C frames: the failure goes its own way,
    // outside the handler.
    if (!appended) png_error(png, "out of memory");
}

void no_flush(png_structp) {}

// libpng reports errors by longjmp, so nothing here owns anything with a destructor.
bool encode(const std::uint8_t* pixels, int width, int height, const PngPalette& palette,
            std::string* out, png_byte* row, std::size_t row_bytes) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_failed, png_warned);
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
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color pal[16];
    for (std::size_t i = 0; i < 16; ++i)
        pal[i] = png_color{palette[i].r, palette[i].g, palette[i].b};
    png_set_PLTE(png, info, pal, 16);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in =
            pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (std::size_t b = 0; b < row_bytes; ++b) row[b] = 0;
        for (int x = 0; x < width; ++x) {
            const auto v = static_cast<png_byte>(in[x] & 15);
            row[x / 2] |= static_cast<png_byte>(x % 2 ? v : v << 4);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string cannot_write(const char* path, int error) {
    return std::string("cannot write ") + path + ": " + std::generic_category().message(error);
}

}  // namespace

bool encode_png(const std::uint8_t* pixels, int width, int height, const PngPalette& palette,
                std::string& out) {
    if (width <= 0 || height <= 0) return false;
    const std::size_t before = out.size();
    std::vector<png_byte> row;
    try {
        row.resize((static_cast<std::size_t>(width) + 1) / 2);
    } catch (const std::exception&) {
        return false;
    }
    if (encode(pixels, width, height, palette, &out, row.data(), row.size())) return true;
    out.resize(before);
    return false;
}

std::string write_png_file(const std::uint8_t* pixels, int width, int height,
                           const PngPalette& palette, const char* path) {
    std::string png;
    if (!encode_png(pixels, width, height, palette, png)) return cannot_write(path, ENOMEM);
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path, "wb"));
    if (!f) return cannot_write(path, errno != 0 ? errno : EIO);
    // The last of the picture leaves the stdio buffer only at the flush.
    if (std::fwrite(png.data(), 1, png.size(), f.get()) != png.size() ||
        std::fflush(f.get()) != 0 || std::ferror(f.get()))
        return cannot_write(path, errno != 0 ? errno : EIO);
    if (std::fclose(f.release()) != 0) return cannot_write(path, errno != 0 ? errno : EIO);
    return {};
}

PngPalette page_palette(int background) {
    PngPalette palette = kPalette;
    palette[0] = kPalette[static_cast<std::size_t>(background & 15)];
    return palette;
}

}  // namespace q4
