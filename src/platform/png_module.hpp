#pragma once
// The PNG writer as a module loaded at run time (q4-png.so): libpng and zlib are mapped
// only for a recording's graphics frames and a kitty terminal's pictures, so that every
// other start of q4 goes without them. The module is looked for beside the executable,
// then in ../lib/q4/ (platform/module_places.hpp).
//
// The program carries its own copy of the C++ runtime, the module uses the system's: the
// entry points are C functions of plain pointers, numbers and character buffers that
// throw nothing, and every failure comes back as a result with its reason as text.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/module_places.hpp"
#include "platform/page_png.hpp"
#include "platform/raster.hpp"

namespace q4 {

inline constexpr const char* kPngModuleName = "q4-png.so";
// Raised whenever an entry point changes, so that a module of another build is refused
// instead of called.
inline constexpr int kPngModuleAbi = 1;

// The module's writers, loaded once; copies share the one loaded module, which stays
// loaded to the end of the process.
class PngModule {
public:
    // Loads the module from the first place that holds it. Throws std::runtime_error when
    // it is missing (the message names the places looked in), will not load, or is of
    // another build.
    explicit PngModule(const std::filesystem::path& exe_dir);

    // As write_page_png (platform/page_png.hpp), through the module.
    void write_page(const Raster& raster, int page, const std::filesystem::path& file) const;
    // The Recorder's writer: write_page of this module.
    PageWriter page_writer() const;
    // width x height (> 0) colour indices, row by row, as a 4-bit paletted PNG in the PC
    // palette. Throws std::runtime_error when it cannot be encoded.
    std::string encode(const std::vector<std::uint8_t>& pixels, int width, int height) const;

    using WriteFunction = int (*)(const unsigned char*, int, const char*, char*,
                                  std::size_t) noexcept;
    using Sink = int (*)(void*, const unsigned char*, std::size_t) noexcept;
    using EncodeFunction = int (*)(const unsigned char*, int, int, Sink, void*, char*,
                                   std::size_t) noexcept;

private:
    WriteFunction write_ = nullptr;
    EncodeFunction encode_ = nullptr;
};

}  // namespace q4

// The module's entry points (defined in src/platform/png/png_module.cpp), the only
// symbols it exports. Each returns 1 on success, or 0 with the reason in `why` (a
// zero-terminated text of at most why_size bytes).
extern "C" {
__attribute__((visibility("default"))) int q4_png_abi() noexcept;
// Writes a page of Raster::kWidth x Raster::kHeight colour indices (row by row from the
// top, each taken modulo 16) to the file `path` as a 4-bit paletted PNG, colour 0 shown
// as `background` (0..15). The reason is "cannot write PATH: REASON".
__attribute__((visibility("default"))) int q4_png_write_page(const unsigned char* pixels,
                                                             int background, const char* path,
                                                             char* why,
                                                             std::size_t why_size) noexcept;
// Encodes width x height colour indices in the PC palette as a PNG and hands the bytes to
// sink(sink_data, bytes, size) in one call; a sink that returns 0 has failed.
__attribute__((visibility("default"))) int q4_png_encode(const unsigned char* pixels, int width,
                                                         int height, q4::PngModule::Sink sink,
                                                         void* sink_data, char* why,
                                                         std::size_t why_size) noexcept;
}
