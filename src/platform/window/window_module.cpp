// The entry points of q4-window.so and the window behind its WindowPort. Every exception
// of the window is caught here, on the module's side of the boundary.

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "platform/program_exit.hpp"
#include "platform/window/library_messages.hpp"
#include "platform/window/window_frontend.hpp"
#include "platform/window_module.hpp"

namespace q4 {
namespace {

// Each call that can throw runs as a lambda inside guard, which turns the way it ended into a
// Result. The drawing and tone calls return nothing across the port, so for them a failure only
// leaves its text in failure_.
class WindowPortImpl : public WindowPort {
public:
    void show_text(const TextScreen& s, bool input_cursor) noexcept override {
        guard([&] { window_.show_text(s, input_cursor); });
    }
    void show_raster(const Raster& r) noexcept override {
        guard([&] { window_.show_raster(r); });
    }
    Result read_key(Key& key) noexcept override {
        // The key is assigned only after read_key returns, so on Closed or Failed the caller's key
        // keeps its old value.
        return guard([&] { key = window_.read_key(); });
    }
    Result key_waiting(bool& waiting) noexcept override {
        return guard([&] { waiting = window_.key_waiting(); });
    }
    std::int64_t now_ms() noexcept override { return window_.now_ms(); }
    Result sleep_ms(int ms) noexcept override {
        return guard([&] { window_.sleep_ms(ms); });
    }
    void tone_on(int hz) noexcept override {
        guard([&] { window_.tone_on(hz); });
    }
    void tone_off() noexcept override {
        guard([&] { window_.tone_off(); });
    }
    const char* failure() const noexcept override { return failure_.c_str(); }

private:
    // A closed window (the one ProgramExit the window throws) or a failure, as a result.
    template <class F>
    Result guard(F&& f) noexcept {
        // Handlers are tried in order: ProgramExit has to come first, or the general ones below
        // could take a closed window for a failure.
        try {
            f();
            return Result::Ok;
        } catch (const ProgramExit&) {
            return Result::Closed;
        } catch (const std::exception& e) {
            failure_ = e.what();
        } catch (...) {
            failure_ = "unknown error";
        }
        return Result::Failed;
    }

    // Built together with the port: if its constructor throws, no port comes into being and the
    // exception goes to q4_window_open, not to guard.
    WindowFrontend window_;
    std::string failure_;
};

}  // namespace
}  // namespace q4

extern "C" int q4_window_abi() noexcept { return q4::kWindowModuleAbi; }

// Null options are accepted and mean the default. The message setting is applied before the window
// is built, so that it already holds while the constructor runs. release() gives up ownership to
// the caller.
extern "C" q4::WindowPort* q4_window_open(const q4::WindowOptions* options, char* why,
                                          std::size_t why_size) noexcept {
    try {
        if (options && options->library_messages) q4::show_library_messages();
        return std::make_unique<q4::WindowPortImpl>().release();
    } catch (const std::exception& e) {
        // snprintf cuts a long reason to fit why_size and still ends it with a zero.
        std::snprintf(why, why_size, "%s", e.what());
    } catch (...) {
        std::snprintf(why, why_size, "cannot open a window");
    }
    return nullptr;
}
