#pragma once
// The console the dialogue runs on: the text screen, the graphics screen and the keyboard
// and speaker behind them. The current screen is presented at every sync point: a line
// read, a key test, a delay, a switch between text and graphics, a change of visible page.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/console_journal.hpp"
#include "platform/frontend.hpp"
#include "platform/raster.hpp"
#include "platform/recorder.hpp"
#include "platform/text_screen.hpp"

namespace q4 {

class Console {
public:
    static constexpr std::size_t kMaxLine = 255;

    // recorder may be null.
    Console(Frontend& frontend, Recorder* recorder);

    TextScreen& text() { return text_; }
    const TextScreen& text() const { return text_; }
    Raster& raster() { return raster_; }
    const Raster& raster() const { return raster_; }

    // Echoes the typed characters at the cursor in the current attribute, Backspace
    // corrects, ENTER ends; at most 255 characters; control characters (C0, DEL, C1) are
    // neither echoed nor kept; the cursor then stands at the start of the next row.
    // Returns UTF-8.
    std::string read_line();
    bool key_pressed();

    // The calendar time (seconds since 1970, UTC) as the run sees it: every reading of the
    // wall clock goes through here.
    std::int64_t wall_time();

    // The journal of the run (null: none). While it replays, the lines and times come
    // from it instead of the front end, and nothing is presented, recorded, slept or
    // sounded; the screens are still drawn, so that where the replay runs out the screen
    // the student left is presented as it was. Once live, every line and time is kept in
    // it before the run gets it.
    void keep_journal(ConsoleJournal* journal) { journal_ = journal; }
    bool replaying() const { return journal_ && journal_->replaying(); }

    void sound(int hz);
    void delay(int ms);
    void no_sound();

    // The graphics screen replaces the text screen while it is open.
    void graphics_open();
    void graphics_close();
    void graphics_suspend();
    void graphics_resume();
    bool graphics_active() const { return graphics_; }
    void set_visible_page(int page);

    void present(bool input_cursor = false);

    // Nobody will look at this console's screens: a scripted run that records nothing
    // shows them to no one, so they are not drawn at all (TextScreen::set_unseen,
    // Raster::set_unseen). The dialogue, the protocol and the end of the run are the same.
    void nobody_looks();

    // The screens as at the program's start, whatever was shown before the run (the offer
    // of a journal): a replay draws the same screens the run it replays drew.
    void start_afresh();

    // The front end's title (the window's, the terminal's, the page's).
    void set_title(std::string_view title) { fe_.set_title(title); }
    // The graphics page's meaning in words (Frontend::describe).
    void describe(std::string_view words) { fe_.describe(words); }

private:
    // The check of the screen a line is typed on; none for a screen nobody draws.
    std::optional<std::uint64_t> screen_check() const;
    // The replay's line typed as a student would have typed it.
    void type_replayed(const std::string& line);

    Frontend& fe_;
    ConsoleJournal* journal_ = nullptr;
    Recorder* rec_;
    TextScreen text_;
    Raster raster_;
    bool graphics_ = false;
    int tone_hz_ = 0;
    std::int64_t tone_start_ = 0;
};

}  // namespace q4
