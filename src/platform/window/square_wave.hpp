#pragma once
// The speaker's tone as audio samples: a square wave that goes on where the last piece
// stopped, so that pieces queued one after the other join without a click.

#include <cstdint>
#include <vector>

namespace q4 {

class SquareWave {
public:
    SquareWave(int sample_rate, int hz, std::int16_t amplitude);
    // The next `count` mono samples.
    std::vector<std::int16_t> next(int count);

private:
    int rate_;
    int hz_;
    std::int16_t amplitude_;
    std::int64_t sample_ = 0;
};

}  // namespace q4
