#pragma once
// Where q4 finds the modules it loads at run time (the window, the PNG writer): beside
// the executable, as in the build folder, then in ../lib/q4/ from its folder, as
// installed. A module keeps its libraries out of every start that does not need them.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace q4 {

// The folder of the running executable (empty when the system does not say).
std::filesystem::path executable_dir();

// The places tried, in order, for the module `name` of an executable in exe_dir.
std::vector<std::filesystem::path> module_places(const std::filesystem::path& exe_dir,
                                                 const char* name);

// What looking for a module found: its handle, or null with the reason.
struct ModuleSearch {
    void* handle = nullptr;
    // The file found, loaded or not; empty when no place holds the module.
    std::filesystem::path place;
    // The places looked in, comma-separated, when none holds the module.
    std::string tried;
    // The dynamic loader's reason when the file found would not load.
    std::string load_error;
};

// Loads (RTLD_NOW, RTLD_LOCAL) the module from the first place that holds it. A file that
// is no complete shared object for this process (platform/module_file_check.hpp) is not
// handed to the loader: load_error then says what is wrong with it. A loaded module stays
// loaded to the end of the process: what it handed out may live as long.
ModuleSearch load_module(const std::filesystem::path& exe_dir, const char* name);

// A module loaded and checked to be of this build: its function abi_entry exists and
// returns abi, and every one of its entry points asked for exists.
struct CheckedModule {
    enum class Verdict { Ready, Missing, WontLoad, OtherBuild };
    Verdict verdict = Verdict::Missing;
    ModuleSearch found;
    // With Ready: the entry points, in the order asked for.
    std::vector<void*> entries;
};

CheckedModule load_checked_module(const std::filesystem::path& exe_dir, const char* name,
                                  const char* abi_entry, int abi,
                                  std::initializer_list<const char*> entries);

}  // namespace q4
