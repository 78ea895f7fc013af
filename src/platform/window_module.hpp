#pragma once
// The window front end as a module loaded at run time (q4-window.so): SDL2 and the
// libraries behind it (X11, Wayland, the sound servers) are mapped only when the window
// is chosen, so that a run in the terminal or from a script starts as fast as a program
// without them. The module is looked for beside the executable, then in ../lib/q4/
// (platform/module_places.hpp).
//
// The program carries its own copy of the C++ runtime (it starts faster so), the module
// uses the system's: no exception may cross between them. So the module hands over a
// WindowPort whose calls are all noexcept and report the end of input as a result, and
// the program turns that back into the ordinary end of the run.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/frontend.hpp"
#include "platform/module_places.hpp"

namespace q4 {

inline constexpr const char* kWindowModuleName = "q4-window.so";
// Raised whenever WindowPort or the entry points change, so that a module of another
// build is refused instead of called.
inline constexpr int kWindowModuleAbi = 2;

// How the window is opened.
struct WindowOptions {
    // What SDL and the libraries under it say on their own goes to standard error (it goes
    // to the file named by Q4_SDL_LOG, or nowhere, otherwise).
    bool library_messages = false;
};

// The window's side of the module boundary: Frontend's calls without exceptions.
class WindowPort {
public:
    enum class Result { Ok, Closed, Failed };

    virtual ~WindowPort() = default;
    virtual void show_text(const TextScreen& screen, bool input_cursor) noexcept = 0;
    virtual void show_raster(const Raster& raster) noexcept = 0;
    virtual Result read_key(Key& key) noexcept = 0;
    virtual Result key_waiting(bool& waiting) noexcept = 0;
    virtual std::int64_t now_ms() noexcept = 0;
    virtual Result sleep_ms(int ms) noexcept = 0;
    virtual void tone_on(int hz) noexcept = 0;
    virtual void tone_off() noexcept = 0;
    // What went wrong when a call returned Failed.
    virtual const char* failure() const noexcept = 0;
};

// The places tried, in order, for an executable in exe_dir.
std::vector<std::filesystem::path> window_module_places(const std::filesystem::path& exe_dir);

// Loads the module from the first place that holds it and opens the window. Throws
// FrontendUnavailable when there is no module, it is of another build, or the window
// cannot open; the message says which. The module stays loaded to the end of the process.
// The front end ends the run (ProgramExit, status 0) when the window is closed.
std::unique_ptr<Frontend> open_window_module(const std::filesystem::path& exe_dir,
                                             const WindowOptions& options = {});

}  // namespace q4

// The module's entry points (defined in src/platform/window/window_module.cpp), the only
// symbols it exports.
extern "C" {
__attribute__((visibility("default"))) int q4_window_abi() noexcept;
// A new window, owned by the caller; null on failure, with the reason in `why` (a
// zero-terminated text of at most why_size bytes).
__attribute__((visibility("default"))) q4::WindowPort* q4_window_open(
    const q4::WindowOptions* options, char* why, std::size_t why_size) noexcept;
}
