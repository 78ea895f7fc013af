#include "platform/module_places.hpp"

#include <dlfcn.h>

#include <system_error>

namespace q4 {

std::filesystem::path executable_dir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

std::vector<std::filesystem::path> module_places(const std::filesystem::path& exe_dir,
                                                 const char* name) {
    return {exe_dir / name, exe_dir.parent_path() / "lib" / "q4" / name};
}

ModuleSearch load_module(const std::filesystem::path& exe_dir, const char* name) {
    ModuleSearch found;
    for (const std::filesystem::path& place : module_places(exe_dir, name)) {
        std::error_code ec;
        if (!std::filesystem::exists(place, ec)) {
            found.tried += (found.tried.empty() ? "" : ", ") + place.string();
            continue;
        }
        found.place = place;
        found.handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!found.handle) {
            const char* why = ::dlerror();
            found.load_error = why ? why : "unknown error";
        }
        return found;
    }
    return found;
}

}  // namespace q4
