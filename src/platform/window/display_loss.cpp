#include "platform/window/display_loss.hpp"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include "platform/window/library_messages.hpp"

namespace q4 {

namespace {

using IoErrorHandler = int (*)(Display*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
using ExitHandler = void (*)(Display*, void*);
using SetExitHandler = void (*)(Display*, ExitHandler, void*);

// Xlib's default handler prints "XIO: fatal IO error" on the student's terminal; the
// lost display is said in the log instead, and the run ends as a closed window.
int quiet_io_error(Display*) noexcept {
    log_library_message("X11: the connection to the X server is lost");
    return 0;
}

void connection_lost(Display*, void* flag) noexcept {
    static_cast<std::atomic<bool>*>(flag)->store(true);
}

}  // namespace

DisplayLossWatch::DisplayLossWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // The very libX11 SDL draws through (loaded with it), kept to the end of the process.
    void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!x11) return;
    auto set_exit = reinterpret_cast<SetExitHandler>(::dlsym(x11, "XSetIOErrorExitHandler"));
    auto set_io = reinterpret_cast<SetIoErrorHandler>(::dlsym(x11, "XSetIOErrorHandler"));
    // Without an exit handler of its own a returning I/O error handler still ends the
    // process: then Xlib's way is kept whole.
    if (!set_exit || !set_io) return;
    display_ = info.info.x11.display;
    set_exit_handler_ = reinterpret_cast<void*>(set_exit);
    set_io(quiet_io_error);
    set_exit(info.info.x11.display, connection_lost, lost_.get());
}

DisplayLossWatch::~DisplayLossWatch() {
    if (!display_ || lost()) return;
    // Null is Xlib's own ending again.
    reinterpret_cast<SetExitHandler>(set_exit_handler_)(static_cast<Display*>(display_), nullptr,
                                                        nullptr);
}

}  // namespace q4
