#pragma once
// A run of the reactions step on typed lines, in process, keeping the screen the student
// saw at every line read: the text screen, or a copy of the raster while the graphics
// screen was shown.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/scripted_run.hpp"

namespace q4::testing {

struct SeenScreen {
    std::optional<Raster> raster;  // set while the graphics screen was shown
    TextScreen text;
};

struct ReactionsRun : ScriptedRun {
    explicit ReactionsRun(const std::vector<std::string>& lines) : ScriptedRun(lines) {
        frontend.on_line_start = [this](const TextScreen* text, const Raster* raster,
                                        bool graphics) {
            SeenScreen seen;
            if (graphics && raster) seen.raster = *raster;
            if (text) seen.text = *text;
            screens.push_back(std::move(seen));
        };
    }

    // Screens count from 1, one for every line read.
    const SeenScreen& screen(int n) const { return screens.at(static_cast<std::size_t>(n - 1)); }
    int lines_read() const { return static_cast<int>(screens.size()); }

    std::vector<SeenScreen> screens;
};

}  // namespace q4::testing
