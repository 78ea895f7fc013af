#include "app/frontend_choice.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/script_frontend.hpp"
#include "platform/terminal/terminal_frontend.hpp"
#include "platform/window_module.hpp"

namespace q4 {

namespace {

[[maybe_unused]] bool display_present() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The window comes from its module, loaded only now.
std::unique_ptr<Frontend> make_window(const CommandLine& cl) {
#ifdef Q4_WINDOW_MODULE
    return open_window_module(executable_dir(), WindowOptions{cl.verbose});
#else
    (void)cl;
    throw FrontendUnavailable("this q4 was built without SDL2: no window, use --terminal");
#endif
}

}  // namespace

std::unique_ptr<Frontend> make_frontend(const CommandLine& cl) {
    switch (cl.frontend) {
        case FrontendChoice::Script:
            try {
                std::unique_ptr<ScriptFrontend> script = ScriptFrontend::from_file(cl.script);
                if (cl.fixed_time) script->fix_wall_clock(*cl.fixed_time);
                return script;
            } catch (const std::runtime_error& e) {
                throw std::invalid_argument(e.what());  // a bad --script is the user's error
            }
        case FrontendChoice::Window:
            return make_window(cl);
        case FrontendChoice::Terminal:
            return std::make_unique<TerminalFrontend>();
        case FrontendChoice::Automatic:
            break;
    }
    std::string no_window;
#ifdef Q4_WINDOW_MODULE
    if (display_present()) {
        try {
            return make_window(cl);
        } catch (const FrontendUnavailable& e) {
            no_window = e.what();  // a display SDL cannot open: the terminal may still do
        }
    }
#endif
    try {
        return std::make_unique<TerminalFrontend>();
    } catch (const FrontendUnavailable& e) {
        if (no_window.empty()) throw;
        throw FrontendUnavailable("no window (" + no_window + ") and no terminal (" + e.what() +
                                  ")");
    }
}

}  // namespace q4
