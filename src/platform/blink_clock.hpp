#pragma once
// The blinking of the text screen in the front ends that paint their own picture (the
// window, the web page), and their waits. Blinking characters and the typing cursor are
// shown and hidden for 266 ms each, about 1.9 Hz as on a PC's text screen, by the front
// end's own clock; every wait ends where the blinking changes (while anything blinks),
// so that the picture is painted again on time.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/frontend.hpp"
#include "platform/shown_screen.hpp"

namespace q4 {

class BlinkClock {
public:
    static constexpr int kHalfMs = 266;

    // now_ms: the front end's clock in milliseconds, never going back.
    explicit BlinkClock(std::function<std::int64_t()> now_ms) : now_ms_(std::move(now_ms)) {}

    // Whether blinking things are shown now.
    bool shown() const;
    // Milliseconds until the next change, 1..kHalfMs + 1: a wait this long ends just
    // inside the new phase.
    int ms_to_change() const;

    // The longest a wait may last before the picture of screen changes by itself: to the
    // next change while anything on it blinks, idle_ms otherwise (-1: no limit).
    int wait_limit(const ShownScreen& screen, int idle_ms) const;

    // Lets ms milliseconds pass, as wait(step) calls each no longer than the time left
    // nor than wait_limit.
    void sleep(int ms, const ShownScreen& screen, const std::function<void(int)>& wait) const;

    // The next key take() gives, calling wait(wait_limit(screen, idle_ms)) while it
    // gives none.
    Key next_key(const std::function<std::optional<Key>()>& take, const ShownScreen& screen,
                 int idle_ms, const std::function<void(int)>& wait) const;

private:
    std::function<std::int64_t()> now_ms_;
};

}  // namespace q4
