#pragma once
// The keys a front end has received and not yet given to the console, oldest first: the
// terminal's decoded bytes, the window's events. The front end fills it as its input
// arrives and empties it one key at a time.

#include <deque>
#include <functional>
#include <optional>

#include "platform/frontend.hpp"

namespace q4 {

class KeyQueue {
public:
    void push(Key k) { keys_.push_back(k); }
    bool empty() const { return keys_.empty(); }

    // The oldest key, taken out; nothing when none has arrived.
    std::optional<Key> take();

    // Whether a key is waiting, taking none: when none has arrived yet, look() is called
    // once first to let the input that is already there in (it must not block).
    bool waiting(const std::function<void()>& look);

private:
    std::deque<Key> keys_;
};

}  // namespace q4
