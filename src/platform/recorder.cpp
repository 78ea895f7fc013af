#include "platform/recorder.hpp"

#include <png.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <stdexcept>

#include "platform/palette.hpp"

namespace q4 {

namespace fs = std::filesystem;

Recorder::Recorder(fs::path dir) : dir_(std::move(dir)) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (!fs::is_directory(dir_))
        throw std::runtime_error("cannot create the record folder " + dir_.string());
    remove_old_recording();
    events_.open(dir_ / "events.txt", std::ios::trunc);
    if (!events_) throw std::runtime_error("cannot write " + (dir_ / "events.txt").string());
}

void Recorder::remove_old_recording() {
    // A new recording replaces an earlier one in the same folder: frames restart at 0001,
    // and stale frames of a longer earlier run must not pass for frames of this one.
    static const std::regex frame_file(R"([0-9]{4,}\.(txt|attr|png))");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && std::regex_match(name, frame_file))
            fs::remove(entry.path(), ec);
    }
}

std::string Recorder::next_name() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d", ++frame_);
    return buf;
}

void Recorder::event(const std::string& line) {
    events_ << line << '\n';
    events_.flush();
}

void Recorder::text_frame(const TextScreen& screen) {
    const std::string name = next_name();
    {
        std::ofstream t(dir_ / (name + ".txt"), std::ios::binary);
        t << screen.text();
    }
    {
        std::ofstream a(dir_ / (name + ".attr"), std::ios::binary);
        a << attr_dump(screen);
    }
    event("frame " + name + " text");
}

void Recorder::graphics_frame(const Raster& raster) {
    const std::string name = next_name();
    write_page_png(raster, raster.visible_page(), dir_ / (name + ".png"));
    event("frame " + name + " graphics");
}

void Recorder::input(const std::string& line) { event("input " + line); }

void Recorder::beep(int hz, int ms) {
    event("beep " + std::to_string(hz) + " " + std::to_string(ms));
}

void Recorder::end(int status) { event("end " + std::to_string(status)); }

std::string attr_dump(const TextScreen& screen) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(TextScreen::kRows * (TextScreen::kCols * 2 + 1));
    for (int r = 1; r <= TextScreen::kRows; ++r) {
        for (int c = 1; c <= TextScreen::kCols; ++c) {
            const std::uint8_t a = screen.cell(c, r).attr;
            out += kHex[a >> 4];
            out += kHex[a & 15];
        }
        out += '\n';
    }
    return out;
}

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void write_page_png(const Raster& raster, int page, const fs::path& file) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.string().c_str(), "wb"));
    if (!f) throw std::runtime_error("cannot write " + file.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) throw std::runtime_error("libpng: out of memory");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng: out of memory");
    }
    // libpng reports errors by longjmp; nothing with a destructor lives between here and
    // the end of the writing below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + file.string());
    }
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
}

}  // namespace q4
