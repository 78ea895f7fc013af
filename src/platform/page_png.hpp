#pragma once
// The graphics frame's PNG file: the kind of writer the Recorder is given, and the one
// linked in. q4 itself links no PNG writer and takes the module's (platform/png_module.hpp);
// tests and tools link write_page_png from the q4png library (libpng), and the web build
// has its own without libpng (platform/web/stored_png.cpp).

#include <filesystem>
#include <functional>

#include "platform/raster.hpp"

namespace q4 {

// Writes page `page` (0..3) of raster to file as a 4-bit paletted 640x200 PNG in the PC
// palette, colour 0 in the raster's background colour. Throws std::runtime_error
// "cannot write FILE: REASON" when it cannot.
using PageWriter =
    std::function<void(const Raster& raster, int page, const std::filesystem::path& file)>;

// A PageWriter.
void write_page_png(const Raster& raster, int page, const std::filesystem::path& file);

}  // namespace q4
