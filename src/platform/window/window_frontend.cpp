#include "platform/window/window_frontend.hpp"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <string>

#include "platform/frontend_unavailable.hpp"
#include "platform/palette.hpp"
#include "platform/program_exit.hpp"
#include "platform/utf8.hpp"
#include "platform/window/library_messages.hpp"
#include "platform/render/picture_scaler.hpp"

namespace q4 {

namespace {

// The raster shown with its aspect: 640 x 200 * 10000 / 4500 square pixels.
constexpr double kShownHeight = 200.0 * Raster::kYAspect / Raster::kXAspect;
constexpr int kToneAmplitude = 6000;
// The tone is queued this far ahead and topped up while it sounds.
constexpr int kToneAheadMs = 400;
// The longest wait while the X connection is watched (display_loss.hpp).
constexpr int kLossCheckMs = 1000;
constexpr int kCloseSettleSteps = 25;
constexpr Uint32 kCloseSettleStepMs = 10;

ProgramExit window_closed() { return ProgramExit{0, {}}; }

// X11 input methods give non-ASCII text only in a UTF-8 locale.
void use_utf8_ctype() {
    const char* now = std::setlocale(LC_CTYPE, "");
    auto utf8 = [](const char* name) {
        if (!name) return false;
        std::string s(name);
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
    };
    if (!utf8(now)) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

WindowFrontend::SdlSystem::SdlSystem() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool driver_asked = asked && *asked;
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!driver_asked && !(x11 && *x11) && !(wayland && *wayland))
        throw FrontendUnavailable(
            "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    use_utf8_ctype();
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    route_video_messages();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw FrontendUnavailable(std::string("cannot open a window: ") + SDL_GetError());
    // Without a display SDL falls back on drivers that draw into memory: a window nobody
    // can see. Only a driver asked for by name is taken as it is.
    const char* driver = SDL_GetCurrentVideoDriver();
    auto invisible = [](const char* d) {
        return d && (std::strcmp(d, "offscreen") == 0 || std::strcmp(d, "dummy") == 0 ||
                     std::strcmp(d, "evdev") == 0);
    };
    if (!driver_asked && invisible(driver)) {
        // The display named in DISPLAY did not answer SDL's first try (a busy server can
        // refuse a connection for a moment): ask for it by name once more, which also
        // gives the reason when it still fails.
        SDL_VideoQuit();
        std::string why = "no display";
        if (x11 && *x11) {
            if (SDL_VideoInit("x11") == 0)
                driver = SDL_GetCurrentVideoDriver();
            else
                why = std::string("the display ") + x11 + " refused: " + SDL_GetError();
        }
        if (invisible(driver) || !SDL_WasInit(SDL_INIT_VIDEO)) {
            SDL_Quit();
            throw FrontendUnavailable("cannot open a window: " + why);
        }
    }
    // On X11 the picture goes to the server through shared memory, and only the rows that
    // changed; a graphics library in between would copy the whole window every time (and
    // where it draws on the processor, as on a virtual display, costs far more).
    if (driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

WindowFrontend::SdlSystem::~SdlSystem() {
    if (quit_at_end) SDL_Quit();
}

WindowFrontend::WindowFrontend() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
    const PixelSize size = first_window_size(usable.w, usable.h);
    window_.reset(SDL_CreateWindow("Q - 4", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.w, size.h, SDL_WINDOW_RESIZABLE));
    if (!window_) throw FrontendUnavailable(std::string("cannot open a window: ") + SDL_GetError());
    if (!SDL_GetWindowSurface(window_.get()))
        throw FrontendUnavailable(std::string("cannot draw in the window: ") + SDL_GetError());
    display_.emplace(window_.get());
    SDL_SetWindowMinimumSize(window_.get(), Raster::kWidth / 2, static_cast<int>(kShownHeight / 2));
    SDL_StartTextInput();
    draw(true);
}

void WindowFrontend::set_title(std::string_view title) {
    SDL_SetWindowTitle(window_.get(), std::string(title).c_str());
}

WindowFrontend::~WindowFrontend() {
    if (display_ && display_->lost()) {
        if (audio_) SDL_CloseAudioDevice(audio_);
        // Every call on a lost connection fails, and SDL's teardown waits for the
        // server's answers that never come: the window is left to the end of the
        // process, which follows.
        (void)window_.release();
        sdl_.quit_at_end = false;
        return;
    }
    // At every end, not only when the window was closed: the input method's thread may
    // have queued an event (and with it a wake-up message) just before.
    if (!settled_) settle_before_close();
    SDL_StopTextInput();
    if (audio_) SDL_CloseAudioDevice(audio_);
}

// The device is open only while a tone sounds: an open device keeps a thread waking
// every few milliseconds even when it is silent.
void WindowFrontend::open_audio() {
    // No sound card is no reason to stop: the beep is then silent.
    if (audio_ || no_audio_) return;
    route_audio_messages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        no_audio_ = true;
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio_)
        audio_rate_ = have.freq;
    else
        no_audio_ = true;
}

std::int64_t WindowFrontend::now_ms() { return static_cast<std::int64_t>(SDL_GetTicks64()); }

void WindowFrontend::show_text(const TextScreen& screen, bool input_cursor) {
    screen_.take_text(screen, input_cursor);
    draw();
}

void WindowFrontend::show_raster(const Raster& raster) {
    screen_.take_raster(raster);
    draw();
}

void WindowFrontend::draw(bool whole) {
    if (display_ && display_->lost()) return;
    drawn_blink_ = blink_.shown();
    if (screen_.showing_text)
        draw_text_canvas(screen_.text, drawn_blink_, screen_.cursor, frame_);
    else
        frame_ = screen_.page;
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (!surface) return;
    if (surface != surface_ || surface->w != surface_w_ || surface->h != surface_h_ ||
        surface->format->format != surface_format_) {
        surface_ = surface;
        surface_w_ = surface->w;
        surface_h_ = surface->h;
        surface_format_ = surface->format->format;
        for (std::size_t i = 0; i < colours_.size(); ++i)
            colours_[i] = SDL_MapRGB(surface->format, kPalette[i].r, kPalette[i].g, kPalette[i].b);
        whole = true;
    }
    const PixelRect place = picture_place(surface->w, surface->h);
    PixelRect region{0, 0, Raster::kWidth, Raster::kHeight};
    if (!whole && (shown_.size() != frame_.size() || !changed_region(shown_, frame_, region))) {
        if (shown_.size() == frame_.size()) return;  // nothing changed
        whole = true;
    }
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const PixelRect part = whole ? place : window_part(place, region);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    paint_part(frame_, colours_, place, part, static_cast<std::uint8_t*>(surface->pixels),
               surface->pitch, surface->format->BytesPerPixel, Scaling::Even);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
        SDL_UpdateWindowSurface(window_.get());
    } else {
        const SDL_Rect r{part.x, part.y, part.w, part.h};
        SDL_UpdateWindowSurfaceRects(window_.get(), &r, 1);
    }
    shown_ = frame_;
}

void WindowFrontend::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                draw(true);
            break;
        case SDL_TEXTINPUT:
            for (char32_t c : utf8_decode(e.text.text))
                if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0xFFFD)
                    keys_.push(Key{Key::Kind::Char, c});
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_RETURN2 || k == SDLK_KP_ENTER)
                keys_.push(Key{Key::Kind::Enter, 0});
            else if (k == SDLK_BACKSPACE)
                keys_.push(Key{Key::Kind::Backspace, 0});
            break;
        }
        default:
            break;
    }
}

void WindowFrontend::feed_audio() {
    if (!audio_ || !tone_) return;
    const int bytes_per_ms = audio_rate_ * 2 / 1000;
    const Uint32 queued = SDL_GetQueuedAudioSize(audio_);
    if (queued >= static_cast<Uint32>(bytes_per_ms * kToneAheadMs / 2)) return;
    const std::vector<std::int16_t> samples = tone_->next(audio_rate_ * kToneAheadMs / 1000);
    SDL_QueueAudio(audio_, samples.data(),
                   static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
}

void WindowFrontend::wait_events(int timeout_ms) {
    if (closed_ || display_->lost()) throw window_closed();
    // While a tone sounds, wake often enough to keep its queue filled.
    if (tone_ && audio_ && (timeout_ms < 0 || timeout_ms > kToneAheadMs / 4))
        timeout_ms = kToneAheadMs / 4;
    if (display_->watching() && (timeout_ms < 0 || timeout_ms > kLossCheckMs))
        timeout_ms = kLossCheckMs;
    SDL_Event e;
    const int got = timeout_ms < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout_ms);
    if (got) {
        handle(e);
        while (SDL_PollEvent(&e)) handle(e);
    }
    feed_audio();
    if (display_->lost()) throw window_closed();  // as if closed: see display_loss.hpp
    if (screen_.anything_blinks() && blink_.shown() != drawn_blink_) draw();
    if (closed_) {
        settle_before_close();
        throw window_closed();
    }
}

// While SDL blocks in its wait, every event it queues (the close request too) makes it
// send a wake-up message to the window over a second display connection. Destroyed at
// once, the window may be gone before the server has handled that message, and the error
// that comes back makes Xlib end the whole process with status 1. So the window is hidden
// and given time for the message to pass before it is destroyed.
void WindowFrontend::settle_before_close() {
    settled_ = true;
    SDL_HideWindow(window_.get());
    for (int i = 0; i < kCloseSettleSteps; ++i) {
        SDL_PumpEvents();
        SDL_Delay(kCloseSettleStepMs);
    }
}

Key WindowFrontend::read_key() {
    return blink_.next_key([this] { return keys_.take(); }, screen_, -1,
                           [this](int ms) { wait_events(ms); });
}

bool WindowFrontend::key_waiting() {
    return keys_.waiting([this] { wait_events(0); });
}

void WindowFrontend::sleep_ms(int ms) {
    blink_.sleep(ms, screen_, [this](int step) { wait_events(step); });
}

void WindowFrontend::tone_on(int hz) {
    open_audio();
    if (!audio_) return;
    SDL_ClearQueuedAudio(audio_);
    tone_.emplace(audio_rate_, hz, static_cast<std::int16_t>(kToneAmplitude));
    feed_audio();
    SDL_PauseAudioDevice(audio_, 0);
}

void WindowFrontend::tone_off() {
    tone_.reset();
    if (!audio_) return;
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
}

}  // namespace q4
