#include "platform/png_module.hpp"

#include <array>
#include <exception>
#include <stdexcept>

namespace q4 {

namespace {

// Called from the module with the finished PNG: nothing may be thrown back into it.
int append_bytes(void* data, const unsigned char* bytes, std::size_t size) noexcept {
    try {
        static_cast<std::string*>(data)->append(reinterpret_cast<const char*>(bytes), size);
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

PngModule::PngModule(const std::filesystem::path& exe_dir) {
    const CheckedModule m = load_checked_module(exe_dir, kPngModuleName, "q4_png_abi",
                                                kPngModuleAbi,
                                                {"q4_png_write_page", "q4_png_encode"});
    switch (m.verdict) {
        case CheckedModule::Verdict::Missing:
            throw std::runtime_error(std::string("the PNG writer ") + kPngModuleName +
                                     " is missing (looked for " + m.found.tried + ")");
        case CheckedModule::Verdict::WontLoad:
            throw std::runtime_error("cannot load the PNG writer " + m.found.place.string() +
                                     ": " + m.found.load_error);
        case CheckedModule::Verdict::OtherBuild:
            throw std::runtime_error("the PNG writer " + m.found.place.string() +
                                     " belongs to another build of q4");
        case CheckedModule::Verdict::Ready:
            break;
    }
    write_ = reinterpret_cast<WriteFunction>(m.entries[0]);
    encode_ = reinterpret_cast<EncodeFunction>(m.entries[1]);
}

void PngModule::write_page(const Raster& raster, int page,
                           const std::filesystem::path& file) const {
    // Room for "cannot write FILE: REASON" whatever the length of the name.
    std::vector<char> why(file.native().size() + 512, '\0');
    if (!write_(raster.page(page).data(), raster.background(), file.c_str(), why.data(),
                why.size()))
        throw std::runtime_error(why.data());
}

PageWriter PngModule::page_writer() const {
    return [module = *this](const Raster& raster, int page, const std::filesystem::path& file) {
        module.write_page(raster, page, file);
    };
}

std::string PngModule::encode(const std::vector<std::uint8_t>& pixels, int width,
                              int height) const {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("PNG: the picture's size does not match its pixels");
    std::string png;
    std::array<char, 256> why{};
    if (!encode_(pixels.data(), width, height, append_bytes, &png, why.data(), why.size()))
        throw std::runtime_error(why.data());
    return png;
}

}  // namespace q4
