#include "platform/blink_clock.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text_screen.hpp"

namespace q4 {
namespace {

// A clock that moves only when a wait lets time pass.
struct FakeTime {
    std::int64_t now = 0;
    std::vector<int> waits;
    BlinkClock clock() {
        return BlinkClock([this] { return now; });
    }
    void wait(int ms) {
        waits.push_back(ms);
        now += ms < 0 ? 10000 : ms;
    }
};

ShownScreen typing_screen() {
    ShownScreen s;
    s.take_text(TextScreen{}, true);  // the typing cursor blinks
    return s;
}

TEST(BlinkClock, ShownAndHiddenFor266MsEach) {
    FakeTime t;
    const BlinkClock c = t.clock();
    const struct {
        std::int64_t at;
        bool shown;
        int to_change;
    } cases[] = {{0, true, 267}, {265, true, 2}, {266, false, 267}, {531, false, 2},
                 {532, true, 267}, {1000, false, 65}};
    for (const auto& k : cases) {
        t.now = k.at;
        EXPECT_EQ(c.shown(), k.shown) << k.at;
        EXPECT_EQ(c.ms_to_change(), k.to_change) << k.at;
    }
}

// Every wait of a sleep ends 1 ms inside the next phase (so after the first, each lasts
// a whole phase), and the picture is painted again at each change; the whole sleep is
// as long as asked.
TEST(BlinkClock, ASleepWhileSomethingBlinksWakesAtEveryChange) {
    FakeTime t;
    t.now = 100;
    const BlinkClock c = t.clock();
    c.sleep(700, typing_screen(), [&t](int ms) { t.wait(ms); });
    EXPECT_EQ(t.now, 800);
    EXPECT_EQ(t.waits, (std::vector<int>{167, 266, 266, 1}));

    t.waits.clear();
    c.sleep(700, ShownScreen{}, [&t](int ms) { t.wait(ms); });  // nothing blinks
    EXPECT_EQ(t.waits, (std::vector<int>{700}));
}

TEST(BlinkClock, AKeyIsWaitedForUntilTheNextChangeOrTheIdleWait) {
    FakeTime t;
    const BlinkClock c = t.clock();
    int tries = 0;
    auto third_try = [&tries]() -> std::optional<Key> {
        if (++tries < 3) return std::nullopt;
        return Key{Key::Kind::Char, U'y'};
    };
    const Key k = c.next_key(third_try, typing_screen(), -1, [&t](int ms) { t.wait(ms); });
    EXPECT_EQ(k.ch, U'y');
    EXPECT_EQ(t.waits, (std::vector<int>{267, 266}));

    tries = 0;
    t.waits.clear();
    c.next_key(third_try, ShownScreen{}, -1, [&t](int ms) { t.wait(ms); });
    EXPECT_EQ(t.waits, (std::vector<int>{-1, -1}));
}

}  // namespace
}  // namespace q4
