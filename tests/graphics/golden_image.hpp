#pragma once
// Golden images of whole raster pages, kept as PNG files next to the tests. A page is
// compared by colour index, so colour 0 and colour 1 count as different even where both
// show blue. Q4_UPDATE_GOLDEN=1 writes the current pictures as the new golden images
// (needed whenever the font or a drawing changes on purpose; look at them before
// committing).

#include <png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/page_png.hpp"
#include "platform/raster.hpp"

namespace q4::testing {

inline std::filesystem::path golden_dir() {
    return std::filesystem::path(Q4_SOURCE_DIR) / "tests" / "graphics" / "golden";
}

// The colour indices of a 640x200 palette PNG, or an empty vector when it cannot be read.
inline std::vector<std::uint8_t> read_png_indices(const std::filesystem::path& file) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> f(std::fopen(file.string().c_str(), "rb"));
    if (!f) return {};
    std::vector<std::uint8_t> px(static_cast<std::size_t>(Raster::kWidth * Raster::kHeight));
    std::vector<png_bytep> rows(Raster::kHeight);
    for (int y = 0; y < Raster::kHeight; ++y)
        rows[static_cast<std::size_t>(y)] = px.data() + y * Raster::kWidth;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {};
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_init_io(png, f.get());
    png_read_info(png, info);
    const bool shape_ok = png_get_image_width(png, info) == Raster::kWidth &&
                          png_get_image_height(png, info) == Raster::kHeight &&
                          png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    if (!shape_ok) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_set_packing(png);
    png_read_update_info(png, info);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return px;
}

inline bool updating_golden() {
    const char* v = std::getenv("Q4_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

inline void expect_page_matches_golden(const Raster& r, int page, const std::string& name) {
    const std::filesystem::path file = golden_dir() / name;
    if (updating_golden()) {
        std::filesystem::create_directories(golden_dir());
        write_page_png(r, page, file);
        return;
    }
    const std::vector<std::uint8_t> golden = read_png_indices(file);
    ASSERT_FALSE(golden.empty()) << "no readable golden image " << file
                                 << " (Q4_UPDATE_GOLDEN=1 writes it)";
    const auto& actual = r.page(page);
    int differ = 0, first_x = -1, first_y = -1;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != golden[i] && differ++ == 0) {
            first_x = static_cast<int>(i) % Raster::kWidth;
            first_y = static_cast<int>(i) / Raster::kWidth;
        }
    if (differ == 0) return;
    const auto out = std::filesystem::temp_directory_path() / "q4-golden-actual";
    std::filesystem::create_directories(out);
    write_page_png(r, page, out / name);
    ADD_FAILURE() << name << ": " << differ << " pixels differ from the golden image, first at ("
                  << first_x << ", " << first_y << "); the picture drawn now is in "
                  << (out / name) << "; Q4_UPDATE_GOLDEN=1 accepts it";
}

}  // namespace q4::testing
