#pragma once
// What a front end (window, terminal, script) does for the console: show the current
// screen, deliver keys, tell and spend time, sound the speaker. Line editing lives above
// it, in Console, so that it behaves the same everywhere.

#include <cstdint>
#include <ctime>
#include <string_view>

#include "platform/raster.hpp"
#include "platform/text_screen.hpp"

namespace q4 {

struct Key {
    enum class Kind { Char, Enter, Backspace };
    Kind kind = Kind::Char;
    char32_t ch = 0;  // for Kind::Char
};

class Frontend {
public:
    virtual ~Frontend() = default;

    // Present the text screen; input_cursor is true while a line is being typed, and the
    // cursor then stands at screen.cursor_col(), screen.cursor_row().
    virtual void show_text(const TextScreen& screen, bool input_cursor) = 0;
    // Present the visible page of the raster (colour 0 as the background colour).
    virtual void show_raster(const Raster& raster) = 0;

    // Blocks until a key arrives. Ends the run by throwing ProgramExit when no more input
    // can come (the window was closed, the script ran out).
    virtual Key read_key() = 0;
    // True when a key is waiting; consumes nothing.
    virtual bool key_waiting() = 0;

    // Milliseconds of a clock that only goes forward (virtual in the script front end).
    virtual std::int64_t now_ms() = 0;
    virtual void sleep_ms(int ms) = 0;
    // The calendar time in seconds since 1970 (UTC), for what the protocol says of when a
    // run was made. Read only through Console::wall_time, so that a run replayed later
    // gets the times it had.
    virtual std::int64_t wall_clock_s() { return static_cast<std::int64_t>(std::time(nullptr)); }

    virtual void tone_on(int hz) = 0;
    virtual void tone_off() = 0;

    // The title of the window (or terminal, or page), UTF-8. A front end without one
    // ignores it; one that changes it gives the old one back when it ends.
    virtual void set_title(std::string_view /*title*/) {}

    // What the graphics page now shown means, in words, for a reader who cannot see it
    // (the program's own account of a picture, not read off its pixels); "" when it has
    // nothing to add. Holds until the next call. A front end without readers ignores it.
    virtual void describe(std::string_view /*words*/) {}
};

}  // namespace q4
