#include "platform/module_places.hpp"

#include <dlfcn.h>

#include <system_error>

#include "platform/module_file_check.hpp"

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
        if (const std::optional<std::string> fault = module_file_fault(place)) {
            found.load_error = *fault;
            return found;
        }
        found.handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!found.handle) {
            const char* why = ::dlerror();
            found.load_error = why ? why : "unknown error";
        }
        return found;
    }
    return found;
}

CheckedModule load_checked_module(const std::filesystem::path& exe_dir, const char* name,
                                  const char* abi_entry, int abi,
                                  std::initializer_list<const char*> entries) {
    using AbiFunction = int (*)() noexcept;
    CheckedModule m;
    m.found = load_module(exe_dir, name);
    if (m.found.place.empty()) return m;
    if (!m.found.handle) {
        m.verdict = CheckedModule::Verdict::WontLoad;
        return m;
    }
    m.verdict = CheckedModule::Verdict::OtherBuild;
    const auto own_abi = reinterpret_cast<AbiFunction>(::dlsym(m.found.handle, abi_entry));
    if (!own_abi) return m;
    for (const char* entry : entries) {
        void* f = ::dlsym(m.found.handle, entry);
        if (!f) return m;
        m.entries.push_back(f);
    }
    // Called only once every entry point is there: a module of another build may have
    // an abi function of another type.
    if (own_abi() != abi) return m;
    m.verdict = CheckedModule::Verdict::Ready;
    return m;
}

}  // namespace q4
