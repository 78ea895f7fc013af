#include "platform/web/web_frontend.hpp"

#include <emscripten.h>

#include <algorithm>

#include "platform/raster.hpp"
#include "platform/recorder.hpp"
#include "platform/web/graphics_mirror.hpp"
#include "platform/utf8.hpp"
#include "platform/web/text_contrast.hpp"
#include "platform/web/web_bridge.hpp"

namespace q4 {

namespace {

// Without anything blinking the program still looks now and then whether the canvas
// changed size (the page wakes it at once, this is only a safety net).
constexpr int kIdleWaitMs = 1000;

std::int64_t page_clock_ms() { return static_cast<std::int64_t>(emscripten_get_now()); }

std::optional<ScriptFrontend> script_keys(const std::optional<std::vector<std::string>>& lines) {
    if (!lines) return std::nullopt;
    return ScriptFrontend(*lines);
}

}  // namespace

WebFrontend::WebFrontend(std::optional<std::vector<std::string>> script)
    : script_(script_keys(script)), page_texts_(GlyphIndex::from_font()), blink_(page_clock_ms) {
    draw();
}

WebFrontend::~WebFrontend() { q4w_tone_off(); }

std::int64_t WebFrontend::now_ms() {
    if (script_) return script_->now_ms();
    return page_clock_ms();
}

// A script's time is virtual: its screens stand still, blinking text shown, so that a
// look at the page sees the same picture every time.
bool WebFrontend::blink_shown() const {
    return script_ || q4w_reduced_motion() != 0 || blink_.shown();
}

void WebFrontend::show_text(const TextScreen& screen, bool input_cursor) {
    screen_.take_text(screen, input_cursor);
    draw();
    echo_typed();
}

// The echo on the screen is the program's own: what the line editor accepted, corrected
// by Backspace, is what a screen reader should read back.
void WebFrontend::echo_typed() {
    std::string typed;
    if (line_origin_ && screen_.cursor && screen_.cursor->row == line_origin_->row &&
        screen_.cursor->col > line_origin_->col) {
        typed = screen_.text.text_at(line_origin_->col, line_origin_->row,
                                     screen_.cursor->col - line_origin_->col);
        typed.erase(typed.find_last_not_of(' ') + 1);
    }
    tell_typed(typed);
}

void WebFrontend::tell_typed(const std::string& typed) {
    if (typed == typed_) return;
    typed_ = typed;
    q4w_typed(typed_.c_str());
}

void WebFrontend::follow_graphics_line(const Key& k) {
    if (screen_.showing_text) return;
    if (k.kind == Key::Kind::Backspace && !graphics_line_.empty())
        graphics_line_.pop_back();
    else if (k.kind == Key::Kind::Char && k.ch >= U' ')
        graphics_line_.push_back(k.ch);
    tell_typed(utf8_encode(graphics_line_));
}

void WebFrontend::show_raster(const Raster& raster) {
    screen_.take_raster(raster);
    draw();
}

void WebFrontend::draw() {
    drawn_blink_ = blink_shown();
    drawn_generation_ = q4w_view_generation();
    if (screen_.showing_text && q4w_high_contrast() != 0)
        draw_text_canvas(readable_screen(screen_.text, screen_colours(true, PictureKind::Text)),
                         drawn_blink_,
                         screen_.cursor, frame_);
    else if (screen_.showing_text)
        draw_text_canvas(screen_.text, drawn_blink_, screen_.cursor, frame_);
    else
        frame_ = screen_.page;
    canvas_.paint(frame_, screen_.showing_text ? PictureKind::Text : PictureKind::Graphics);
}

// Screen readers are told the screen once each time the program begins to wait for the
// student (a line read, a key test): the screen is then complete, and neither the echo of
// his typing nor the blinking is announced again and again. Of a graphics page they are
// told its texts.
void WebFrontend::mirror_at_line_start() {
    if (!line_start_) return;
    line_start_ = false;
    line_origin_ = screen_.cursor;
    graphics_line_.clear();
    tell_typed("");
    if (screen_.showing_text) {
        words_.clear();
        q4w_mirror(screen_.text.text().c_str(), attr_dump(screen_.text).c_str(), 0, "");
    } else {
        const MirrorScreen m = graphics_mirror(page_texts_, screen_.page);
        q4w_mirror(m.rows.c_str(), m.attrs.c_str(), 1, words_.c_str());
    }
}

void WebFrontend::wait(int timeout_ms) {
    q4w_wait(std::max(0, timeout_ms));
    if (q4w_view_generation() != drawn_generation_ ||
        (screen_.anything_blinks() && blink_shown() != drawn_blink_))
        draw();
}

std::optional<Key> WebFrontend::take_key() {
    const int k = q4w_take_key();
    if (k == kQ4wNoKey) return std::nullopt;
    if (k == kQ4wEnter) return Key{Key::Kind::Enter, 0};
    if (k == kQ4wBackspace) return Key{Key::Kind::Backspace, 0};
    return Key{Key::Kind::Char, static_cast<char32_t>(k)};
}

Key WebFrontend::read_key() {
    mirror_at_line_start();
    if (script_) {
        const Key k = script_->read_key();
        if (k.kind == Key::Kind::Enter) line_start_ = true;
        follow_graphics_line(k);
        return k;
    }
    const Key k = blink_.next_key([this] { return take_key(); }, screen_, kIdleWaitMs,
                                  [this](int ms) { wait(ms); });
    if (k.kind == Key::Kind::Enter) line_start_ = true;
    follow_graphics_line(k);
    return k;
}

bool WebFrontend::key_waiting() {
    // A key test waits for the student as a line read does (the blinking schemes).
    mirror_at_line_start();
    if (script_) return script_->key_waiting();
    // A key test in a loop must let the page deliver the keys it is waiting for.
    if (q4w_keys_waiting() == 0) wait(0);
    return q4w_keys_waiting() > 0;
}

void WebFrontend::sleep_ms(int ms) {
    if (script_) {
        script_->sleep_ms(ms);
        return;
    }
    blink_.sleep(ms, screen_, [this](int step) { wait(step); });
}

void WebFrontend::keep_showing() {
    screen_.cursor.reset();
    draw();
    for (;;) wait(kIdleWaitMs);
}

void WebFrontend::tone_on(int hz) {
    if (!script_) q4w_tone_on(hz);
}

void WebFrontend::tone_off() { q4w_tone_off(); }

void WebFrontend::set_title(std::string_view title) { q4w_title(std::string(title).c_str()); }

}  // namespace q4
