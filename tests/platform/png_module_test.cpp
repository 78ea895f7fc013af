#include "platform/png_module.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/page_png.hpp"
#include "platform/palette.hpp"
#include "platform/png/png_bytes.hpp"
#include "platform/render/indexed_image.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;

std::string rgb(const Rgb& c) {
    return {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
}

// The message of the std::runtime_error that loading the module throws, if any.
std::string refusal(const fs::path& exe_dir) {
    try {
        PngModule module(exe_dir);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(PngModule, AMissingBrokenOrForeignModuleIsRefusedWithWhatWasLookedFor) {
    TempDir dir;
    fs::create_directories(dir.path() / "bin");
    const std::string missing = refusal(dir.path() / "bin");
    EXPECT_EQ(missing, "the PNG writer q4-png.so is missing (looked for " +
                           (dir.path() / "bin/q4-png.so").string() + ", " +
                           (dir.path() / "lib/q4/q4-png.so").string() + ")");

    testing::write_file(dir.path() / "bin/q4-png.so", "not a shared object");
    const std::string broken = refusal(dir.path() / "bin");
    EXPECT_EQ(broken.rfind("cannot load the PNG writer " + (dir.path() / "bin/q4-png.so").string() +
                               ": ",
                           0),
              0u)
        << broken;

    // A shared object that loads but has none of the entry points: libpng itself.
    Dl_info libpng{};
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&png_create_write_struct), &libpng), 0);
    fs::remove(dir.path() / "bin/q4-png.so");
    fs::create_symlink(fs::canonical(libpng.dli_fname), dir.path() / "bin/q4-png.so");
    EXPECT_EQ(refusal(dir.path() / "bin"), "the PNG writer " +
                                               (dir.path() / "bin/q4-png.so").string() +
                                               " belongs to another build of q4");
}

class BuiltPngModule : public ::testing::Test {
protected:
    // Installed as in lib/q4/ below a bin/ that holds no module.
    BuiltPngModule() {
        fs::create_directories(dir_.path() / "bin");
        fs::create_directories(dir_.path() / "lib/q4");
        fs::copy_file(Q4_PNG_MODULE_FILE, dir_.path() / "lib/q4/q4-png.so");
    }

    TempDir dir_;
};

TEST_F(BuiltPngModule, WritesTheSamePagesAndPicturesAsTheLinkedWriter) {
    const PngModule module(dir_.path() / "bin");
    Raster r;
    r.set_background(colour::kBlue);
    r.set_drawing_page(1);
    r.put_pixel(3, 4, colour::kLightRed);
    r.put_pixel(639, 199, colour::kWhite);
    module.page_writer()(r, 1, dir_ / "module.png");
    write_page_png(r, 1, dir_ / "linked.png");
    const std::string png = read_file(dir_ / "module.png");
    EXPECT_EQ(png, read_file(dir_ / "linked.png"));
    // Colour 0 shows as the background, the others as themselves.
    ASSERT_GT(png.size(), 33u + 8u + 48u);
    EXPECT_EQ(png.substr(37, 4), "PLTE");
    EXPECT_EQ(png.substr(41, 6), rgb(kPalette[colour::kBlue]) + rgb(kPalette[colour::kBlue]));
    EXPECT_EQ(png.substr(41 + 3 * colour::kLightRed, 3), rgb(kPalette[colour::kLightRed]));

    IndexedImage img(5, 3);
    img.at(4, 2) = 14;
    img.at(0, 0) = 9;
    EXPECT_EQ(module.encode(img.px, img.width, img.height), png_bytes(img));
    EXPECT_THROW(module.encode(img.px, 4, 3), std::invalid_argument);
}

TEST_F(BuiltPngModule, AFileThatCannotBeWrittenIsReportedWithItsReason) {
    const PngModule module(dir_.path() / "bin");
    fs::create_directories(dir_ / "in-the-way.png");
    // A recording deep down a long path: its message keeps the whole name and the reason.
    const fs::path deep = dir_ / std::string(200, 'd') / std::string(200, 'e') /
                          std::string(200, 'f') / std::string(200, 'g') / std::string(200, 'h') /
                          std::string(200, 'i');
    fs::create_directories(deep / "0013.png");
    struct Case {
        fs::path file;
        const char* reason;
    };
    for (const Case& c : {Case{dir_ / "in-the-way.png", "Is a directory"},
                          Case{dir_ / "no-folder" / "0001.png", "No such file or directory"},
                          Case{deep / "0013.png", "Is a directory"}}) {
        try {
            module.write_page(Raster{}, 0, c.file);
            ADD_FAILURE() << c.file;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "cannot write " + c.file.string() + ": " + c.reason);
        }
    }
}

}  // namespace
}  // namespace q4
