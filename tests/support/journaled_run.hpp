#pragma once
// A run in process that keeps its journal in a folder and prints its protocol to a file
// there, as q4 does on the desktop: the journal left by an earlier run is offered (or
// refused) before the title, and the screen in view at every line read is kept, so that
// a run cut off and resumed can be compared with one never cut.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/resumable_run.hpp"
#include "app/run_to_end.hpp"
#include "data/run.hpp"
#include "mainflow/main_flow.hpp"
#include "platform/console.hpp"
#include "printer/printer_channel.hpp"
#include "support/recording_frontend.hpp"

namespace q4::testing {

// What the student had in view when a line was read.
struct ScreenInView {
    TextScreen text;  // when not graphics: the text screen last shown stays behind it
    bool graphics = false;
    std::vector<std::uint8_t> page;  // the visible graphics page, when graphics
    bool operator==(const ScreenInView& o) const {
        if (graphics != o.graphics || page != o.page) return false;
        if (text.cursor_col() != o.text.cursor_col() || text.cursor_row() != o.text.cursor_row())
            return false;
        for (int row = 1; row <= TextScreen::kRows; ++row)
            for (int col = 1; col <= TextScreen::kCols; ++col)
                if (!(text.cell(col, row) == o.text.cell(col, row))) return false;
        return true;
    }
};

class JournaledRun {
public:
    // The journal is dir/j.txt, the protocol dir/p.txt, the group file group_file.
    JournaledRun(const std::vector<std::string>& lines, const std::filesystem::path& dir,
                 bool practice = false,
                 std::filesystem::path group_file = "/nonexistent/q-4.dat")
        : frontend(lines), console(frontend, nullptr), protocol(dir / "p.txt") {
        frontend.on_line_start = [this](const TextScreen* t, const Raster* r, bool graphics) {
            ScreenInView s;
            if (t && !graphics) s.text = *t;
            s.graphics = graphics;
            if (graphics && r) s.page = r->page(r->visible_page());
            seen.push_back(std::move(s));
        };
        JournalSetup setup;
        setup.file = dir / "j.txt";
        setup.practice = practice;
        setup.group_file = group_file;
        resumable.emplace(console, protocol, std::move(setup));
        run.emplace(console, resumable->printer());
        run->group_file = std::move(group_file);
        choose_coach(*run, practice);
    }
    JournaledRun(const JournaledRun&) = delete;
    JournaledRun& operator=(const JournaledRun&) = delete;

    int finish() {
        RunEnd end = run_to_end(*run, nullptr);
        resumable->end(end);
        message = end.message;
        return end.status;
    }

    RecordingFrontend frontend;
    Console console;
    FilePrinter protocol;
    std::optional<ResumableRun> resumable;
    std::optional<Run> run;
    std::vector<ScreenInView> seen;  // one per line read, in order
    std::string message;
};

}  // namespace q4::testing
