#include "platform/window/square_wave.hpp"

namespace q4 {

SquareWave::SquareWave(int sample_rate, int hz, std::int16_t amplitude)
    : rate_(sample_rate > 0 ? sample_rate : 48000), hz_(hz > 0 ? hz : 1), amplitude_(amplitude) {}

std::vector<std::int16_t> SquareWave::next(int count) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(count > 0 ? count : 0));
    for (auto& s : out) {
        // Position within the period in units of 1/(2 rate): high in the first half.
        const std::int64_t phase = (sample_ * hz_ * 2 / rate_) % 2;
        s = phase == 0 ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
        ++sample_;
    }
    return out;
}

}  // namespace q4
