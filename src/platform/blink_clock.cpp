#include "platform/blink_clock.hpp"

#include <algorithm>

namespace q4 {

bool BlinkClock::shown() const { return (now_ms_() / kHalfMs) % 2 == 0; }

int BlinkClock::ms_to_change() const {
    return kHalfMs - static_cast<int>(now_ms_() % kHalfMs) + 1;
}

int BlinkClock::wait_limit(const ShownScreen& screen, int idle_ms) const {
    return screen.anything_blinks() ? ms_to_change() : idle_ms;
}

void BlinkClock::sleep(int ms, const ShownScreen& screen,
                       const std::function<void(int)>& wait) const {
    const std::int64_t end = now_ms_() + ms;
    for (std::int64_t left = ms; left > 0; left = end - now_ms_()) {
        int step = static_cast<int>(left);
        if (screen.anything_blinks()) step = std::min(step, ms_to_change());
        wait(step);
    }
}

Key BlinkClock::next_key(const std::function<std::optional<Key>()>& take,
                         const ShownScreen& screen, int idle_ms,
                         const std::function<void(int)>& wait) const {
    for (;;) {
        if (const std::optional<Key> k = take()) return *k;
        wait(wait_limit(screen, idle_ms));
    }
}

}  // namespace q4
