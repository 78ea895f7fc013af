#pragma once
// The program in a web page: the screen in a canvas painted as the window paints it, the
// text screen mirrored for screen readers at every line read, the keys the page collects
// from the text the browser delivers, the beep through the browser's audio. A key read
// blocks by giving the browser its turn (Asyncify) until a key comes.
//
// With a script (q4.html?script=...) the keys and the clock are the script front end's:
// the lines are typed as in `q4 --script`, delays take no time, and the run ends with
// "q4: script ended" when the lines run out.
//
// In the high-contrast colours every letter of a text screen stands out from its ground
// (text_contrast.hpp); under reduced motion nothing blinks (blinking text stays shown).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/blink_clock.hpp"
#include "platform/frontend.hpp"
#include "platform/script_frontend.hpp"
#include "platform/shown_screen.hpp"
#include "platform/render/raster_cells.hpp"
#include "platform/text_canvas.hpp"
#include "platform/web/web_canvas.hpp"

namespace q4 {

class WebFrontend : public Frontend {
public:
    explicit WebFrontend(std::optional<std::vector<std::string>> script);
    ~WebFrontend() override;

    void show_text(const TextScreen& screen, bool input_cursor) override;
    void show_raster(const Raster& raster) override;
    Key read_key() override;
    bool key_waiting() override;
    std::int64_t now_ms() override;
    // The real calendar time, or the one fixed for a scripted page.
    std::int64_t wall_clock_s() override { return fixed_wall_ ? *fixed_wall_ : Frontend::wall_clock_s(); }
    void fix_wall_clock(std::int64_t seconds) { fixed_wall_ = seconds; }
    void sleep_ms(int ms) override;
    void tone_on(int hz) override;
    void tone_off() override;
    void set_title(std::string_view title) override;
    // Read to the page's readers with the graphics page's texts; dropped when the text
    // screen returns.
    void describe(std::string_view words) override { words_ = words; }

    // After the run: the last screen stays in the page, painted again whenever the canvas
    // changes size or colours; keys are no longer read. Never returns.
    [[noreturn]] void keep_showing();

private:
    // Gives the browser its turn for at most timeout_ms, then repaints what the blinking
    // or a new size of the canvas changed.
    void wait(int timeout_ms);
    std::optional<Key> take_key();
    void draw();
    void mirror_at_line_start();
    // Tells the page the line being typed when it changed.
    void echo_typed();
    void tell_typed(const std::string& typed);
    // On the graphics page the echo is drawn into the picture: the line is followed by
    // the keys read instead.
    void follow_graphics_line(const Key& k);
    bool blink_shown() const;

    std::optional<ScriptFrontend> script_;
    WebCanvas canvas_;
    RasterCells page_texts_;
    ShownScreen screen_;
    std::vector<std::uint8_t> frame_;  // the picture now due
    BlinkClock blink_;
    bool drawn_blink_ = true;
    int drawn_generation_ = -1;
    bool line_start_ = true;  // the next line read begins: the mirror follows the screen
    std::optional<TextCursor> line_origin_;  // where the line being typed began
    std::string typed_;                      // the typed line the page was last told
    std::string words_;                      // what the graphics page means
    std::u32string graphics_line_;           // the line typed on the graphics page
    std::optional<std::int64_t> fixed_wall_;
};

}  // namespace q4
