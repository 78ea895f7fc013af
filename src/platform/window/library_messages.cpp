#include "platform/window/library_messages.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

namespace q4 {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The text of a printf format and its arguments.
std::string formatted(const char* format, std::va_list args) {
    std::va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    if (n <= 0) return {};
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(s.data(), s.size(), format, args);
    s.resize(static_cast<std::size_t>(n));
    return s;
}

// The log file, opened at the first message. The libraries' hooks take no pointer of
// ours, so the one log is a function-local static; its messages may come from SDL's
// threads, hence the lock.
class MessageLog {
public:
    static MessageLog& get() {
        static MessageLog log;
        return log;
    }
    bool wanted() const { return path_ != nullptr || on_stderr_; }
    void show_on_stderr() { on_stderr_ = true; }
    void write(const std::string& line) {
        if (!wanted()) return;
        const std::lock_guard<std::mutex> hold(lock_);
        std::FILE* out = stderr;
        if (path_) {
            if (!file_) file_.reset(std::fopen(path_, "a"));
            if (!file_) return;
            out = file_.get();
        }
        std::fputs(line.c_str(), out);
        if (line.empty() || line.back() != '\n') std::fputc('\n', out);
        std::fflush(out);
    }

private:
    MessageLog() {
        const char* path = std::getenv("Q4_SDL_LOG");
        if (path && *path) path_ = path;
    }

    const char* path_ = nullptr;
    bool on_stderr_ = false;  // set before any library runs, never cleared
    std::mutex lock_;
    std::unique_ptr<std::FILE, FileCloser> file_;
};

// The hooks are called from C code: nothing may be thrown back into it, and a message
// that cannot be logged is dropped.
void sdl_output(void*, int category, SDL_LogPriority priority, const char* message) noexcept {
    try {
        MessageLog::get().write("SDL (category " + std::to_string(category) + ", priority " +
                                std::to_string(static_cast<int>(priority)) + "): " + message);
    } catch (...) {
    }
}

void wayland_output(const char* format, std::va_list args) noexcept {
    try {
        if (MessageLog::get().wanted())
            MessageLog::get().write("wayland: " + formatted(format, args));
    } catch (...) {
    }
}

void alsa_output(const char* file, int line, const char* function, int err, const char* format,
                 ...) noexcept {
    std::va_list args;
    va_start(args, format);
    try {
        if (MessageLog::get().wanted())
            MessageLog::get().write("ALSA " + std::string(file ? file : "?") + ":" +
                                    std::to_string(line) + " (" + (function ? function : "?") +
                                    ", error " + std::to_string(err) +
                                    "): " + formatted(format, args));
    } catch (...) {
    }
    va_end(args);
}

// The library by the name SDL loads it under, which is the very copy SDL uses (or will
// load); it stays loaded, as SDL's copy does, to the end of the process.
void* library(const char* soname) { return ::dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

}  // namespace

void show_library_messages() { MessageLog::get().show_on_stderr(); }

void route_video_messages() {
    if (MessageLog::get().wanted()) SDL_LogSetAllPriority(SDL_LOG_PRIORITY_INFO);
    SDL_LogSetOutputFunction(sdl_output, nullptr);
    using WaylandHandler = void (*)(const char*, std::va_list);
    using SetWaylandHandler = void (*)(WaylandHandler);
    if (void* wayland = library("libwayland-client.so.0"))
        if (auto set = reinterpret_cast<SetWaylandHandler>(
                ::dlsym(wayland, "wl_log_set_handler_client")))
            set(wayland_output);
}

void log_library_message(const char* text) noexcept {
    try {
        MessageLog::get().write(text);
    } catch (...) {
    }
}

void route_audio_messages() {
    using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetAlsaHandler = int (*)(AlsaHandler);
    if (void* alsa = library("libasound.so.2"))
        if (auto set = reinterpret_cast<SetAlsaHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
            set(alsa_output);
}

}  // namespace q4
