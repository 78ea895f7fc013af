#pragma once
// The front end of the tests' runs: typed lines from a list, virtual time, and what the
// student would have seen kept for the test to look at.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend.hpp"
#include "platform/script_frontend.hpp"
#include "platform/utf8.hpp"

namespace q4::testing {

// The screens a student sees, kept: the text screen whenever a line is about to be read
// there (`frames`), and what happened in order (`events`: the frames, the graphics page
// shown when a line was read, the lines typed, the tones). The graphics screen can be
// looked at through hooks, and a key can be made to arrive only at a given moment of the
// virtual clock, to test the blinking.
class RecordingFrontend : public Frontend {
public:
    // The calendar time is fixed, so that a run's protocol is the same at every run.
    explicit RecordingFrontend(const std::vector<std::string>& lines) : script_(lines) {
        script_.fix_wall_clock(kFixedWallClock);
    }
    static constexpr std::int64_t kFixedWallClock = 1798200000;  // 2026-12-25 12:00:00 UTC

    // Called when a line is about to be read, with the text screen and the raster last
    // shown (null before the first) and whether the graphics screen is the one in view.
    std::function<void(const TextScreen*, const Raster*, bool graphics)> on_line_start;
    // Called with the raster last shown when a line is about to be read.
    std::function<void(const Raster&)> on_line;
    // Called with the raster last shown when a delay starts, and the clock at that moment.
    std::function<void(const Raster&, std::int64_t)> on_delay;
    // Keys only count as waiting from this moment of the virtual clock on.
    std::int64_t keys_from_ms = 0;
    int key_tests = 0;

    void show_text(const TextScreen& screen, bool input_cursor) override {
        graphics_shown_ = false;
        text_ = &screen;
        if (input_cursor && frame_due_) {
            frames.push_back(screen);
            events.push_back("frame " + std::to_string(frames.size()));
            frame_due_ = false;
        }
    }
    // A line read on the graphics screen leaves "graphics page N", N the visible page.
    void show_raster(const Raster& r) override {
        graphics_shown_ = true;
        shown_page_ = r.visible_page();
        raster_ = &r;
    }
    Key read_key() override {
        if (graphics_shown_ && frame_due_) {
            events.push_back("graphics page " + std::to_string(shown_page_));
            frame_due_ = false;
        }
        if (line_start_ && on_line_start) on_line_start(text_, raster_, graphics_shown_);
        if (line_start_ && on_line && raster_) on_line(*raster_);
        const Key k = script_.read_key();
        if (k.kind == Key::Kind::Enter) {
            events.push_back("input " + utf8_encode(typed_));
            typed_.clear();
            frame_due_ = true;
        } else if (k.kind == Key::Kind::Char) {
            typed_ += k.ch;
        }
        line_start_ = k.kind == Key::Kind::Enter;
        return k;
    }
    bool key_waiting() override {
        ++key_tests;
        if (script_.now_ms() < keys_from_ms) return false;
        return script_.key_waiting();
    }
    std::int64_t now_ms() override { return script_.now_ms(); }
    std::int64_t wall_clock_s() override { return script_.wall_clock_s(); }
    void sleep_ms(int ms) override {
        if (on_delay && raster_) on_delay(*raster_, script_.now_ms());
        script_.sleep_ms(ms);
    }
    void tone_on(int hz) override {
        tone_hz_ = hz;
        tone_start_ = now_ms();
    }
    void tone_off() override {
        events.push_back("beep " + std::to_string(tone_hz_) + " " +
                         std::to_string(now_ms() - tone_start_));
    }

    void set_title(std::string_view title) override { titles.emplace_back(title); }

    // The keys not typed yet, ENTERs included.
    std::size_t keys_left() const { return script_.keys_left(); }

    std::vector<TextScreen> frames;
    std::vector<std::string> events;
    std::vector<std::string> titles;  // every title the run gave its front end

private:
    ScriptFrontend script_;
    std::u32string typed_;
    // A text frame or a graphics page is kept once per line read; the raster hook is
    // called at the first key of every line.
    bool frame_due_ = true;
    bool line_start_ = true;
    bool graphics_shown_ = false;
    int shown_page_ = 0;
    const TextScreen* text_ = nullptr;
    const Raster* raster_ = nullptr;
    int tone_hz_ = 0;
    std::int64_t tone_start_ = 0;
};

}  // namespace q4::testing
