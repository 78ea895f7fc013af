#include "platform/console.hpp"

#include <memory>

#include "platform/fnv_digest.hpp"
#include "platform/graphics_echo.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

// C0, DEL and C1: no character of a line, and never to be shown raw, where a terminal
// would take it for a command (U+009B is CSI).
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

Console::Console(Frontend& frontend, Recorder* recorder) : fe_(frontend), rec_(recorder) {}

void Console::present(bool input_cursor) {
    if (replaying()) return;
    if (graphics_)
        fe_.show_raster(raster_);
    else
        fe_.show_text(text_, input_cursor);
}

std::optional<std::uint64_t> Console::screen_check() const {
    if (text_.unseen()) return std::nullopt;
    std::uint64_t h = kFnvStart;
    for (int row = 1; row <= TextScreen::kRows; ++row)
        for (int col = 1; col <= TextScreen::kCols; ++col) {
            const Cell& c = text_.cell(col, row);
            const char bytes[5] = {static_cast<char>(c.ch), static_cast<char>(c.ch >> 8),
                                   static_cast<char>(c.ch >> 16), static_cast<char>(c.attr),
                                   static_cast<char>(graphics_)};
            h = fnv_digest(std::string_view(bytes, sizeof bytes), h);
        }
    return h;
}

void Console::type_replayed(const std::string& line) {
    std::unique_ptr<GraphicsEcho> echo;
    if (graphics_ && !raster_.unseen())
        echo = std::make_unique<GraphicsEcho>(raster_, text_.cursor_col(), text_.cursor_row(),
                                              text_.attr());
    const std::u32string typed = utf8_decode(line);
    for (const char32_t c : typed) text_.write_char(c);
    if (echo) echo->show(typed);
    echo.reset();
    text_.new_line();
}

std::int64_t Console::wall_time() {
    if (replaying())
        if (const std::optional<std::int64_t> t = journal_->replay_time()) return *t;
    const std::int64_t t = fe_.wall_clock_s();
    if (journal_) journal_->record_time(t);
    return t;
}

std::string Console::read_line() {
    const std::optional<std::uint64_t> screen = journal_ ? screen_check() : std::nullopt;
    if (replaying()) {
        if (std::optional<std::string> line = journal_->replay_line(screen)) {
            type_replayed(*line);
            return std::move(*line);
        }
    }
    present(true);
    if (rec_) {
        if (graphics_)
            rec_->graphics_frame(raster_);
        else
            rec_->text_frame(text_);
    }
    std::u32string line;
    // On the graphics screen the echo is drawn into the picture as well; the text screen
    // keeps its own copy, as the console always has.
    std::unique_ptr<GraphicsEcho> echo;
    if (graphics_ && !raster_.unseen())
        echo = std::make_unique<GraphicsEcho>(raster_, text_.cursor_col(), text_.cursor_row(),
                                              text_.attr());
    for (;;) {
        const Key k = fe_.read_key();
        if (k.kind == Key::Kind::Enter) break;
        if (k.kind == Key::Kind::Backspace) {
            if (!line.empty()) {
                line.pop_back();
                text_.erase_back();
            }
        } else if (line.size() < kMaxLine && !is_control(k.ch)) {
            line.push_back(k.ch);
            text_.write_char(k.ch);
        }
        if (echo) echo->show(line);
        present(true);
    }
    echo.reset();
    text_.new_line();
    present(false);
    std::string out = utf8_encode(line);
    if (rec_) rec_->input(out);
    if (journal_) journal_->record_line(out, screen);
    return out;
}

bool Console::key_pressed() {
    if (replaying() && journal_->replay_has_line()) return true;
    present();
    return fe_.key_waiting();
}

void Console::start_afresh() {
    const bool unseen = text_.unseen();
    text_ = TextScreen();
    raster_ = Raster();
    graphics_ = false;
    if (unseen) nobody_looks();
}

void Console::nobody_looks() {
    text_.set_unseen();
    raster_.set_unseen();
}

void Console::sound(int hz) {
    if (replaying()) return;
    tone_hz_ = hz;
    tone_start_ = fe_.now_ms();
    fe_.tone_on(hz);
}

void Console::delay(int ms) {
    if (replaying()) return;
    present();
    fe_.sleep_ms(ms);
}

void Console::no_sound() {
    if (tone_hz_ == 0) return;
    fe_.tone_off();
    if (rec_) rec_->beep(tone_hz_, static_cast<int>(fe_.now_ms() - tone_start_));
    tone_hz_ = 0;
}

void Console::graphics_open() {
    raster_.reset();
    graphics_ = true;
    present();
}

void Console::graphics_close() {
    graphics_ = false;
    present();
}

void Console::graphics_suspend() { graphics_close(); }

void Console::graphics_resume() { graphics_open(); }

void Console::set_visible_page(int page) {
    raster_.set_visible_page(page);
    if (graphics_) present();
}

}  // namespace q4
