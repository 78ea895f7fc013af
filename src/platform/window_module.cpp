/*
 * Loads the window module, checks that it belongs to this build and wraps the port it hands out as
 * an ordinary Frontend. Loading comes first, then the verdict, and only a module judged ready has
 * its entry point called. From then on each call is forwarded to the port, and the calls that
 * return a Result pass it through check, which turns a closed window or a failure back into the
 * end of the run. Exceptions are thrown only on this side.
 */
#include "platform/window_module.hpp"

#include <array>
#include <string>

#include "platform/frontend_unavailable.hpp"
#include "platform/program_exit.hpp"

namespace q4 {

namespace {

using OpenFunction = WindowPort* (*)(const WindowOptions*, char*, std::size_t) noexcept;

// The program's side of the boundary: a closed window ends the run here, in the
// program's own runtime.
class LoadedWindow : public Frontend {
public:
    explicit LoadedWindow(std::unique_ptr<WindowPort> port) : port_(std::move(port)) {}

    void show_text(const TextScreen& s, bool input_cursor) override {
        port_->show_text(s, input_cursor);
    }
    void show_raster(const Raster& r) override { port_->show_raster(r); }
    Key read_key() override {
        Key k;
        // Checked before k is returned, since the port fills k only when the result is Ok.
        check(port_->read_key(k));
        return k;
    }
    bool key_waiting() override {
        bool waiting = false;
        check(port_->key_waiting(waiting));
        return waiting;
    }
    std::int64_t now_ms() override { return port_->now_ms(); }
    void sleep_ms(int ms) override { check(port_->sleep_ms(ms)); }
    void tone_on(int hz) override { port_->tone_on(hz); }
    void tone_off() override { port_->tone_off(); }

private:
    // Ok falls through both tests. For Failed the port's text is copied into a string of the
    // program's own before the throw, so the exception carries nothing that belongs to the module.
    void check(WindowPort::Result r) const {
        if (r == WindowPort::Result::Closed) end_run();
        if (r == WindowPort::Result::Failed)
            throw ProgramExit{kStatusInternal, std::string("q4: the window failed: ") + port_->failure()};
    }

    // Owned here, but its virtual destructor is the module's code, so the module must still be
    // mapped when this is destroyed.
    std::unique_ptr<WindowPort> port_;
};

}  // namespace

std::vector<std::filesystem::path> window_module_places(const std::filesystem::path& exe_dir) {
    return module_places(exe_dir, kWindowModuleName);
}

std::unique_ptr<Frontend> open_window_module(const std::filesystem::path& exe_dir,
                                             const WindowOptions& options) {
    // Never closed: SDL leaves threads and exit handlers of its libraries behind, and
    // unmapping them before the process ends would pull the code from under them.
    const CheckedModule m = load_checked_module(exe_dir, kWindowModuleName, "q4_window_abi",
                                                kWindowModuleAbi, {"q4_window_open"});
    // Ready is the one verdict that leaves the switch; the other three throw, each with its own
    // reason, before any entry is used.
    switch (m.verdict) {
        case CheckedModule::Verdict::Missing:
            throw FrontendUnavailable("no window: the window module is missing (looked for " +
                                      m.found.tried + "); use --terminal");
        case CheckedModule::Verdict::WontLoad:
            throw FrontendUnavailable("cannot load the window module " + m.found.place.string() +
                                      ": " + m.found.load_error);
        case CheckedModule::Verdict::OtherBuild:
            throw FrontendUnavailable(std::string("the window module ") + kWindowModuleName +
                                      " belongs to another build of q4; use --terminal");
        case CheckedModule::Verdict::Ready:
            break;
    }
    // One name was asked for, so entry 0 is q4_window_open. The cast gives the bare address its
    // type back, and OpenFunction must therefore stay in step with the declaration in the header.
    auto open = reinterpret_cast<OpenFunction>(m.entries[0]);
    // Zero-filled, so it reads as an empty text even before the module writes a reason into it.
    std::array<char, 512> why{};
    std::unique_ptr<WindowPort> port(open(&options, why.data(), why.size()));
    if (!port) throw FrontendUnavailable(why.data());
    return std::make_unique<LoadedWindow>(std::move(port));
}

}  // namespace q4
