#pragma once
// A run of the reactions step on typed lines, in process, keeping the screen the student
// saw at every line read: the text screen, or a copy of the raster while the graphics
// screen was shown.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/run.hpp"
#include "platform/console.hpp"
#include "platform/script_frontend.hpp"
#include "support/scripted_run.hpp"

namespace q4::testing {

struct SeenScreen {
    std::optional<Raster> raster;  // set while the graphics screen was shown
    TextScreen text;
};

class SeeingFrontend : public Frontend {
public:
    explicit SeeingFrontend(const std::vector<std::string>& lines) : script_(lines) {}

    void show_text(const TextScreen& s, bool) override {
        text_ = &s;
        graphics_ = false;
    }
    void show_raster(const Raster& r) override {
        raster_ = &r;
        graphics_ = true;
    }
    Key read_key() override {
        if (at_line_start_) {
            SeenScreen seen;
            if (graphics_ && raster_) seen.raster = *raster_;
            if (text_) seen.text = *text_;
            screens.push_back(std::move(seen));
        }
        const Key k = script_.read_key();
        at_line_start_ = k.kind == Key::Kind::Enter;
        return k;
    }
    bool key_waiting() override { return script_.key_waiting(); }
    std::int64_t now_ms() override { return script_.now_ms(); }
    void sleep_ms(int ms) override { script_.sleep_ms(ms); }
    void tone_on(int hz) override { script_.tone_on(hz); }
    void tone_off() override { ++beeps; }

    std::size_t keys_left() const { return script_.keys_left(); }

    std::vector<SeenScreen> screens;
    int beeps = 0;

private:
    ScriptFrontend script_;
    const TextScreen* text_ = nullptr;
    const Raster* raster_ = nullptr;
    bool graphics_ = false;
    bool at_line_start_ = true;
};

struct ReactionsRun {
    explicit ReactionsRun(const std::vector<std::string>& lines)
        : frontend(lines), console(frontend, nullptr), run(console, printer) {}
    ReactionsRun(const ReactionsRun&) = delete;
    ReactionsRun& operator=(const ReactionsRun&) = delete;

    // Screens count from 1, one for every line read.
    const SeenScreen& screen(int n) const {
        return frontend.screens.at(static_cast<std::size_t>(n - 1));
    }
    int lines_read() const { return static_cast<int>(frontend.screens.size()); }

    SeeingFrontend frontend;
    Console console;
    testing::MemoryPrinter printer;
    Run run;
};

}  // namespace q4::testing
