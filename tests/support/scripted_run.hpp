#pragma once
// The harness of a run in process, driven by typed lines and ended as q4 ends it: every
// screen the student saw when a line was read, every tone and every line typed are kept
// in order, the graphics screen can be watched, and the printer is a memory whose
// readiness answers the test sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_to_end.hpp"
#include "data/run.hpp"
#include "platform/console.hpp"
#include "platform/program_exit.hpp"
#include "platform/utf8.hpp"
#include "practice/practice_coach.hpp"
#include "support/memory_printer.hpp"
#include "support/recording_frontend.hpp"
#include "support/screens.hpp"

namespace q4::testing {

// A run in process on typed lines, ended as q4 ends it (app/run_to_end.hpp): the screen
// reset, the printer finished, a loss turned into its status.
class ScriptedRun {
public:
    // No group file unless the test gives one; the printer is the memory one unless the
    // test gives its own.
    explicit ScriptedRun(const std::vector<std::string>& lines,
                         std::filesystem::path group_file = "/nonexistent/q-4.dat",
                         PrinterPort* printer = nullptr)
        : frontend(lines), console(frontend, nullptr),
          run(console, printer ? *printer : memory_printer) {
        run.group_file = std::move(group_file);
    }
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // A practice run (q4 --practice) rather than the exam, with no slips yet; before the
    // run or the step starts. The one place where a test makes a run a practice run.
    PracticeCoach& practise() { return coach_practice(run); }

    // The whole main flow and its end; the status, and in `message` what q4 would write
    // on standard error (without the last line end).
    int finish() {
        RunEnd end = run_to_end(run, nullptr);
        message = std::move(end.message);
        return end.status;
    }

    // Frames count from 1, as the recorder counts them.
    const TextScreen& frame(int n) const {
        return frontend.frames.at(static_cast<std::size_t>(n - 1));
    }
    int frames() const { return static_cast<int>(frontend.frames.size()); }
    int beeps() const {
        int n = 0;
        for (const auto& e : frontend.events) n += e.starts_with("beep ");
        return n;
    }
    const std::vector<std::string>& events() const { return frontend.events; }

    MemoryPrinter memory_printer;
    RecordingFrontend frontend;
    Console console;
    Run run;
    std::string message;
};

// The text stands at column col, row row, every cell of it in attribute a.
inline ::testing::AssertionResult text_at(const TextScreen& s, int col, int row,
                                          std::string_view text, std::uint8_t a) {
    const std::u32string want = utf8_decode(text);
    for (std::size_t i = 0; i < want.size(); ++i) {
        const int c = col + static_cast<int>(i);
        if (c > TextScreen::kCols)
            return ::testing::AssertionFailure() << "text runs past column 80";
        const Cell& cell = s.cell(c, row);
        if (cell.ch != want[i] || cell.attr != a) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%02x", cell.attr);
            return ::testing::AssertionFailure()
                   << "at column " << c << " row " << row << ": found \""
                   << s.text_at(col, row, static_cast<int>(want.size())) << "\", attribute "
                   << buf << " at the first difference; wanted \"" << text << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

// Every cell of the rectangle has attribute a.
inline ::testing::AssertionResult area_attr(const TextScreen& s, int x1, int y1, int x2, int y2,
                                            std::uint8_t a) {
    for (int r = y1; r <= y2; ++r)
        for (int c = x1; c <= x2; ++c)
            if (s.cell(c, r).attr != a) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "%02x", s.cell(c, r).attr);
                return ::testing::AssertionFailure()
                       << "column " << c << " row " << r << " has attribute " << buf;
            }
    return ::testing::AssertionSuccess();
}

// Screens are found by what they show, never by how many came before them: a step's tests
// then hold whatever the steps before it ask.
using ScreenTest = std::function<bool(const TextScreen&)>;

// The screen shows the text at (col, row), in whatever attributes.
inline ScreenTest shows(int col, int row, std::string_view text) {
    return [col, row, want = std::string(text)](const TextScreen& s) {
        return stands_at(s, col, row, want);
    };
}

// Any screen: a place in a dialogue whose screen another assertion looks at.
inline bool any_screen(const TextScreen&) { return true; }

// The first frame from `from` on that passes the test; 0 if none.
inline int find_frame(const ScriptedRun& r, const ScreenTest& test, int from = 1) {
    for (int n = std::max(from, 1); n <= r.frames(); ++n)
        if (test(r.frame(n))) return n;
    return 0;
}
// The first frame from `from` on whose screen the text stands at (col, row); 0 if none.
inline int find_frame(const ScriptedRun& r, int col, int row, std::string_view text,
                      int from = 1) {
    return find_frame(r, shows(col, row, text), from);
}

// The rows of the screen that hold more than blanks, for a failure's message.
inline std::string shown_rows(const TextScreen& s) {
    std::string rows;
    for (int row = 1; row <= TextScreen::kRows; ++row) {
        const std::string text = s.row_text(row);
        if (text.find_first_not_of(' ') != std::string::npos)
            rows += std::to_string(row) + ": " + text + "\n";
    }
    return rows;
}

// The frames are exactly these, in order: the whole dialogue of a step run on its own.
inline ::testing::AssertionResult screens_are(const ScriptedRun& r,
                                              const std::vector<ScreenTest>& tests) {
    if (r.frames() != static_cast<int>(tests.size()))
        return ::testing::AssertionFailure()
               << r.frames() << " frames; wanted " << tests.size();
    for (std::size_t i = 0; i < tests.size(); ++i)
        if (!tests[i](r.frame(static_cast<int>(i) + 1)))
            return ::testing::AssertionFailure()
                   << "frame " << i + 1 << " is not the screen wanted; it shows:\n"
                   << shown_rows(r.frame(static_cast<int>(i) + 1));
    return ::testing::AssertionSuccess();
}

// The frames from the first that passes `first` on pass, in order, exactly the tests
// given, and the run read no line on a text screen after them: the dialogue from that
// screen to the end of the run, whatever was asked before it.
inline ::testing::AssertionResult screens_from(const ScriptedRun& r, const ScreenTest& first,
                                               const std::vector<ScreenTest>& then = {}) {
    const int start = find_frame(r, first);
    if (start == 0) return ::testing::AssertionFailure() << "no frame shows the first screen";
    const int want = 1 + static_cast<int>(then.size());
    if (r.frames() - start + 1 != want)
        return ::testing::AssertionFailure()
               << "frame " << start << " shows the first screen, then " << r.frames() - start
               << " frames follow; wanted " << want - 1;
    for (std::size_t i = 0; i < then.size(); ++i)
        if (!then[i](r.frame(start + 1 + static_cast<int>(i))))
            return ::testing::AssertionFailure()
                   << "frame " << start + 1 + static_cast<int>(i) << " is not screen "
                   << i + 2 << " of the dialogue; it shows:\n"
                   << shown_rows(r.frame(start + 1 + static_cast<int>(i)));
    return ::testing::AssertionSuccess();
}

}  // namespace q4::testing
