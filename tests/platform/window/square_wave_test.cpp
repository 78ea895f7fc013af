#ifdef Q4_HAVE_SDL
#include "platform/window/square_wave.hpp"

#include <gtest/gtest.h>

namespace q4 {
namespace {

TEST(SquareWave, ThreeHundredHertzIsEightyHighAndEightyLowAt48k) {
    SquareWave w(48000, 300, 1000);
    std::vector<std::int16_t> s = w.next(100);
    const std::vector<std::int16_t> more = w.next(300);  // carries on where it stopped
    s.insert(s.end(), more.begin(), more.end());
    for (std::size_t i = 0; i < s.size(); ++i)
        ASSERT_EQ(s[i], (i / 80) % 2 == 0 ? 1000 : -1000) << "sample " << i;
}

}  // namespace
}  // namespace q4
#endif
