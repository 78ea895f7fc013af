// The frame files' PNG through libpng. The web build has no libpng and writes the same
// picture with a small writer of its own (platform/web/stored_png.cpp).
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "platform/palette.hpp"
#include "platform/recorder.hpp"

namespace q4 {

namespace fs = std::filesystem;

namespace {

std::string cannot_write(const fs::path& file, int error) {
    return "cannot write " + file.string() + ": " + std::generic_category().message(error);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng's own handlers would print on standard error, over the student's screen.
[[noreturn]] void png_failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warned(png_structp, png_const_charp) {}

}  // namespace

void write_page_png(const Raster& raster, int page, const fs::path& file) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.string().c_str(), "wb"));
    if (!f) throw std::runtime_error(cannot_write(file, errno));
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_failed, png_warned);
    if (!png) throw std::runtime_error("libpng: out of memory");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng: out of memory");
    }
    // libpng reports errors by longjmp; nothing with a destructor lives between here and
    // the end of the writing below.
    if (setjmp(png_jmpbuf(png))) {
        const int e = errno;
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(cannot_write(file, e != 0 ? e : EIO));
    }
    errno = 0;
    png_init_io(png, f.get());
    png_set_IHDR(png, info, Raster::kWidth, Raster::kHeight, 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color pal[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb c = kPalette[static_cast<std::size_t>(i == 0 ? raster.background() : i)];
        pal[i] = png_color{c.r, c.g, c.b};
    }
    png_set_PLTE(png, info, pal, 16);
    png_write_info(png, info);
    const auto& px = raster.page(page);
    png_byte row[Raster::kWidth / 2];
    for (int y = 0; y < Raster::kHeight; ++y) {
        for (int x = 0; x < Raster::kWidth; x += 2) {
            const auto i = static_cast<std::size_t>(y * Raster::kWidth + x);
            row[x / 2] = static_cast<png_byte>((px[i] << 4) | px[i + 1]);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The last of the picture leaves the stdio buffer only here.
    if (std::fflush(f.get()) != 0 || std::ferror(f.get()))
        throw std::runtime_error(cannot_write(file, errno != 0 ? errno : EIO));
    if (std::fclose(f.release()) != 0) throw std::runtime_error(cannot_write(file, errno));
}

}  // namespace q4
