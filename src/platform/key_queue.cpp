#include "platform/key_queue.hpp"

namespace q4 {

std::optional<Key> KeyQueue::take() {
    if (keys_.empty()) return std::nullopt;
    const Key k = keys_.front();
    keys_.pop_front();
    return k;
}

bool KeyQueue::waiting(const std::function<void()>& look) {
    if (keys_.empty()) look();
    return !keys_.empty();
}

}  // namespace q4
