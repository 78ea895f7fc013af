// The frame files' PNG in the web build, which has no libpng: the same 4-bit paletted
// picture, its image data in zlib's stored (uncompressed) blocks. A frame is 64 KB that
// way, and frames are only kept while a script runs.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/palette.hpp"
#include "platform/page_png.hpp"

namespace q4 {

namespace {

std::uint32_t crc32(const std::string& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::string& bytes) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char x : bytes) {
        a = (a + x) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    put32(out, crc32(body));
}

// The rows, each after its filter byte 0, as zlib data in stored blocks (raw is never
// empty here).
std::string stored_zlib(const std::string& raw) {
    constexpr std::size_t kBlock = 65535;
    std::string z = "\x78\x01";
    for (std::size_t at = 0; at < raw.size(); at += kBlock) {
        const std::size_t n = std::min(kBlock, raw.size() - at);
        z += static_cast<char>(at + n >= raw.size() ? 1 : 0);  // the last block says so
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, at, n);
    }
    put32(z, adler32(raw));
    return z;
}

}  // namespace

void write_page_png(const Raster& raster, int page, const std::filesystem::path& file) {
    std::string ihdr;
    put32(ihdr, Raster::kWidth);
    put32(ihdr, Raster::kHeight);
    ihdr += std::string("\x04\x03\x00\x00\x00", 5);  // 4 bits, palette, no interlace
    std::string plte;
    for (int i = 0; i < 16; ++i) {
        const Rgb c = kPalette[static_cast<std::size_t>(i == 0 ? raster.background() : i)];
        plte += static_cast<char>(c.r);
        plte += static_cast<char>(c.g);
        plte += static_cast<char>(c.b);
    }
    const auto& px = raster.page(page);
    std::string raw;
    raw.reserve(static_cast<std::size_t>(Raster::kHeight * (Raster::kWidth / 2 + 1)));
    for (int y = 0; y < Raster::kHeight; ++y) {
        raw += '\0';
        for (int x = 0; x < Raster::kWidth; x += 2) {
            const auto i = static_cast<std::size_t>(y * Raster::kWidth + x);
            raw += static_cast<char>((px[i] << 4) | px[i + 1]);
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", ihdr);
    chunk(png, "PLTE", plte);
    chunk(png, "IDAT", stored_zlib(raw));
    chunk(png, "IEND", "");
    std::ofstream out(file, std::ios::binary);
    if (!out || !out.write(png.data(), static_cast<std::streamsize>(png.size())) || !out.flush())
        throw std::runtime_error("cannot write " + file.string() + ": " +
                                 std::generic_category().message(errno != 0 ? errno : EIO));
}

}  // namespace q4
