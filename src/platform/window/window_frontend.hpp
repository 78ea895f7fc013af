#pragma once
// The program in a window of its own (SDL2): one resizable window for the text screen and
// the graphics page, scaled with every dot the same size and with the raster's pixel
// aspect, opening as large as fits in most of the display (picture_scaler.hpp), typed
// text from the system's text input (so every keyboard layout gives its own letters), and
// the speaker as a square wave on the default audio device.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/blink_clock.hpp"
#include "platform/frontend.hpp"
#include "platform/key_queue.hpp"
#include "platform/shown_screen.hpp"
#include "platform/text_canvas.hpp"
#include "platform/window/display_loss.hpp"
#include "platform/window/square_wave.hpp"

namespace q4 {

class WindowFrontend : public Frontend {
public:
    // Throws FrontendUnavailable when no window can be opened.
    WindowFrontend();
    ~WindowFrontend() override;

    void show_text(const TextScreen& screen, bool input_cursor) override;
    void show_raster(const Raster& raster) override;
    Key read_key() override;
    bool key_waiting() override;
    std::int64_t now_ms() override;
    void sleep_ms(int ms) override;
    void tone_on(int hz) override;
    void tone_off() override;
    void set_title(std::string_view title) override;

private:
    struct SdlSystem {
        SdlSystem();
        ~SdlSystem();
        SdlSystem(const SdlSystem&) = delete;
        SdlSystem& operator=(const SdlSystem&) = delete;
        bool quit_at_end = true;  // false once the display is lost: SDL_Quit would hang
    };
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };

    // Waits for events up to timeout_ms (-1: until one comes), takes them all, and redraws
    // when the blinking changed phase.
    void settle_before_close();
    void wait_events(int timeout_ms);
    void handle(const SDL_Event& e);
    // Paints what changed since the last picture (whole: all of the window).
    void draw(bool whole = false);
    void open_audio();
    void feed_audio();

    SdlSystem sdl_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::optional<DisplayLossWatch> display_;
    SDL_Surface* surface_ = nullptr;  // the window's, owned by SDL
    int surface_w_ = 0, surface_h_ = 0;
    Uint32 surface_format_ = 0;
    std::array<Uint32, 16> colours_{};
    SDL_AudioDeviceID audio_ = 0;
    bool no_audio_ = false;
    int audio_rate_ = 48000;
    std::optional<SquareWave> tone_;

    KeyQueue keys_;
    bool closed_ = false;
    bool settled_ = false;  // hidden and given time before it is destroyed

    ShownScreen screen_;
    std::vector<std::uint8_t> frame_;  // the picture now due, 640x200 colour indices
    std::vector<std::uint8_t> shown_;  // the picture in the window
    BlinkClock blink_{[] { return static_cast<std::int64_t>(SDL_GetTicks64()); }};
    bool drawn_blink_ = true;
};

}  // namespace q4
