#pragma once
// A script front end that lets a test look at the screen: at the start of every line read
// (the moment a student sees the screen and answers), and at every delay. A key can also
// be made to arrive only at a given moment of the virtual clock, to test the blinking.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/frontend.hpp"
#include "platform/script_frontend.hpp"

namespace q4::test {

class WatchingFrontend : public Frontend {
public:
    explicit WatchingFrontend(std::vector<std::string> lines) : script_(lines) {}

    // Called with the raster shown when a line is about to be read.
    std::function<void(const Raster&)> on_line;
    // Called with the raster shown when a delay starts, and the clock at that moment.
    std::function<void(const Raster&, std::int64_t)> on_delay;
    // Keys only count as waiting from this moment of the virtual clock on.
    std::int64_t keys_from_ms = 0;
    int key_tests = 0;

    void show_text(const TextScreen& s, bool c) override { script_.show_text(s, c); }
    void show_raster(const Raster& r) override { shown_ = &r; }
    Key read_key() override {
        if (at_line_start_ && on_line && shown_) on_line(*shown_);
        Key k = script_.read_key();
        at_line_start_ = k.kind == Key::Kind::Enter;
        return k;
    }
    bool key_waiting() override {
        ++key_tests;
        if (script_.now_ms() < keys_from_ms) return false;
        return script_.key_waiting();
    }
    std::int64_t now_ms() override { return script_.now_ms(); }
    void sleep_ms(int ms) override {
        if (on_delay && shown_) on_delay(*shown_, script_.now_ms());
        script_.sleep_ms(ms);
    }
    void tone_on(int hz) override { script_.tone_on(hz); }
    void tone_off() override { script_.tone_off(); }

    std::size_t keys_left() const { return script_.keys_left(); }

private:
    ScriptFrontend script_;
    const Raster* shown_ = nullptr;
    bool at_line_start_ = true;
};

}  // namespace q4::test
