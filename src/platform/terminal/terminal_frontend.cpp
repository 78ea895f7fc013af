#include "platform/terminal/terminal_frontend.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/program_exit.hpp"
#include "platform/png_module.hpp"
#include "platform/terminal/kitty_image.hpp"
#include "platform/terminal/sixel_image.hpp"
#include "platform/terminal/terminal_answers.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

constexpr int kImageId = 4;
// How long the terminal may take to answer the start-up questions.
constexpr int kAnswerMs = 200;
// After a lone ESC, how long to wait for the rest of a sequence before taking it as the
// Escape key.
constexpr int kEscapeMs = 50;
// xterm's title stack: the terminal's own title saved before ours, and given back.
constexpr char kPushTitle[] = "\x1b[22;2t";
constexpr char kPopTitle[] = "\x1b[23;2t";
// The raster shown with its aspect: 640 x 200 * 10000 / 4500 square pixels.
constexpr double kShownHeight = 200.0 * Raster::kYAspect / Raster::kXAspect;
// The widest sixel picture sent, in pixels: wider than a 4K screen, and it stays a few
// megabytes however large the terminal says it is.
constexpr int kMaxSixelWidth = 4096;

ColourMode colour_mode_from_environment() {
    const char* ct = std::getenv("COLORTERM");
    if (ct && (std::strcmp(ct, "truecolor") == 0 || std::strcmp(ct, "24bit") == 0))
        return ColourMode::Direct;
    return ColourMode::Ansi16;
}

std::string enlarge_request(const TerminalSize& size) {
    const std::string text = "Увеличьте окно терминала хотя бы до 80x25 (сейчас " +
                             std::to_string(size.cols) + "x" + std::to_string(size.rows) + ")";
    std::u32string chars = utf8_decode(text);
    if (chars.size() > static_cast<std::size_t>(std::max(size.cols, 1)))
        chars.resize(static_cast<std::size_t>(std::max(size.cols, 1)));
    return "\x1b[0m\x1b[2J\x1b[H" + utf8_encode(chars);
}

// The terminal went away under the run (it hung up without a SIGHUP, or its input was
// closed): nothing more can be typed, which is no ordinary end. The status is that of a
// front end that cannot go on.
[[noreturn]] void input_ended() {
    throw ProgramExit{kStatusNoFrontend, "q4: the terminal's input has ended"};
}

bool fits(const TerminalSize& s) { return s.cols >= CellGrid::kCols && s.rows >= CellGrid::kRows; }

}  // namespace

TerminalFrontend::TerminalFrontend()
    : session_(STDIN_FILENO, STDOUT_FILENO),
      renderer_(colour_mode_from_environment()),
      fallback_(GlyphIndex::from_font()) {
    ask_terminal();
}

TerminalFrontend::~TerminalFrontend() = default;

void TerminalFrontend::ask_terminal() {
    // The Linux console knows no APC strings and would print the kitty question.
    const char* term = std::getenv("TERM");
    const bool linux_console = term && std::strncmp(term, "linux", 5) == 0;
    session_.write_all(terminal_questions(!linux_console));
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
    TerminalAnswers a;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) break;
        pollfd p{session_.in_fd(), POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char buf[512];
        const ssize_t n = ::read(session_.in_fd(), buf, sizeof buf);
        if (n <= 0) break;
        answer.append(buf, static_cast<std::size_t>(n));
        a = parse_terminal_answers(answer);
        if (a.complete) break;
    }
    a = parse_terminal_answers(answer);
    // kitty takes its pictures as PNG, which only the PNG module writes; without the
    // module the picture goes as sixel or as characters.
    if (a.kitty) {
        try {
            png_.emplace(executable_dir());
        } catch (const std::runtime_error&) {
            a.kitty = false;
        }
    }
    // Prefer kitty where both exist: it scales and replaces pictures by itself.
    graphics_ = a.kitty   ? TerminalGraphics::Kitty
                : a.sixel ? TerminalGraphics::Sixel
                          : TerminalGraphics::Cells;
    if (graphics_ == TerminalGraphics::Kitty) {
        kitty_restore_ = kitty_delete(kImageId);
        session_.set_extra_restore(kitty_restore_ + (titled_ ? kPopTitle : ""));
    }
    decoder_.feed(a.typed, keys_);
    answers_ = std::move(a);
}

void TerminalFrontend::set_title(std::string_view title) {
    std::string clean;
    for (const char c : title)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
    if (!titled_) session_.write_all(kPushTitle);
    session_.write_all("\x1b]2;" + clean + "\x07");
    titled_ = true;
    title_ = std::move(clean);
    session_.set_extra_restore(kitty_restore_ + kPopTitle);
}

std::int64_t TerminalFrontend::now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TerminalFrontend::show_text(const TextScreen& screen, bool input_cursor) {
    showing_ = Showing::Text;
    text_cells_ = cells_from_text(screen);
    if (input_cursor)
        cursor_ = CursorAt{screen.cursor_col() - 1, screen.cursor_row() - 1};
    else
        cursor_.reset();
    redraw();
}

void TerminalFrontend::show_raster(const Raster& raster) {
    IndexedImage page = visible_image(raster);
    if (showing_ == Showing::Raster && page == image_ && on_screen_ != OnScreen::Request) return;
    showing_ = Showing::Raster;
    image_ = std::move(page);
    image_drawn_ = false;
    cursor_.reset();
    redraw();
}

void TerminalFrontend::leave_image(std::string& out) {
    if (on_screen_ != OnScreen::Image) return;
    if (graphics_ == TerminalGraphics::Kitty) out += kitty_delete(kImageId);
}

void TerminalFrontend::draw_image(const TerminalSize& size, std::string& out) {
    const auto [cw, ch] = cell_pixels(answers_, size);
    // Sixel pictures keep off the last row: one that touches it scrolls the screen.
    const int rows_free = graphics_ == TerminalGraphics::Sixel ? size.rows - 1 : size.rows;
    double scale = std::min(static_cast<double>(size.cols) * cw / Raster::kWidth,
                            static_cast<double>(rows_free) * ch / kShownHeight);
    // A sixel's pixels are ours to make; kitty scales the picture itself.
    if (graphics_ == TerminalGraphics::Sixel)
        scale = std::min(scale, static_cast<double>(kMaxSixelWidth) / Raster::kWidth);
    const int w = std::max(1, static_cast<int>(Raster::kWidth * scale));
    const int h = std::max(1, static_cast<int>(kShownHeight * scale));
    if (graphics_ == TerminalGraphics::Kitty) {
        const int cols =
            std::clamp(static_cast<int>(std::lround(static_cast<double>(w) / cw)), 1, size.cols);
        const int rows =
            std::clamp(static_cast<int>(std::lround(static_cast<double>(h) / ch)), 1, size.rows);
        out += "\x1b[" + std::to_string((size.rows - rows) / 2 + 1) + ";" +
               std::to_string((size.cols - cols) / 2 + 1) + "H";
        out += kitty_image(png_->encode(image_.px, image_.width, image_.height), kImageId, cols, rows);
    } else {
        const int col = std::max(0, (size.cols * cw - w) / 2 / cw);
        const int row = std::max(0, (rows_free * ch - h) / 2 / ch);
        out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H\x1b" "7";
        out += sixel_image(scale_nearest(image_, w, h));
        out += "\x1b" "8";
    }
}

const CellGrid& TerminalFrontend::page_cells(const TerminalSize& size) {
    const GridSize grid = picture_grid(size.cols, size.rows);
    if (!(image_ == cells_from_) || grid != cells_size_) {
        page_cells_ = fallback_.convert(image_, grid);
        cells_from_ = image_;
        cells_size_ = grid;
    }
    return page_cells_;
}

void TerminalFrontend::redraw() {
    if (showing_ == Showing::Nothing) return;
    const TerminalSize size = session_.size();
    frame_.clear();
    const bool resized = size.cols != drawn_size_.cols || size.rows != drawn_size_.rows;
    drawn_size_ = size;

    if (!fits(size)) {
        if (on_screen_ != OnScreen::Request || resized) {
            leave_image(frame_);
            frame_ += enlarge_request(size);
            on_screen_ = OnScreen::Request;
            renderer_.invalidate();
            image_drawn_ = false;
        }
    } else if (showing_ == Showing::Raster && graphics_ != TerminalGraphics::Cells) {
        if (on_screen_ != OnScreen::Image || resized || !image_drawn_) {
            // A new picture replaces the old one in place (kitty); a sixel is drawn over.
            if (on_screen_ != OnScreen::Image || resized) {
                leave_image(frame_);
                frame_ += "\x1b[0m\x1b[2J";
            }
            frame_ += "\x1b[?25l";
            draw_image(size, frame_);
            on_screen_ = OnScreen::Image;
            image_drawn_ = true;
            renderer_.invalidate();
        }
    } else {
        if (on_screen_ != OnScreen::Cells || resized) {
            leave_image(frame_);
            frame_ += "\x1b[0m\x1b[2J";
            renderer_.invalidate();
        }
        const CellGrid& grid = showing_ == Showing::Text ? text_cells_ : page_cells(size);
        renderer_.set_geometry((size.cols - grid.cols()) / 2, (size.rows - grid.rows()) / 2,
                               size.cols);
        renderer_.render(grid, cursor_, frame_);
        on_screen_ = OnScreen::Cells;
    }
    if (!frame_.empty()) session_.write_all(frame_);
}

void TerminalFrontend::take_input() {
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(session_.in_fd(), buf, sizeof buf);
        if (n > 0) {
            decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), keys_);
            return;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        input_ended();
    }
}

void TerminalFrontend::wait_input(int timeout_ms) {
    pollfd p[2] = {{session_.in_fd(), POLLIN, 0}, {session_.wake_fd(), POLLIN, 0}};
    const int r = ::poll(p, 2, timeout_ms);
    if (r < 0) return;  // EINTR: the caller waits again
    if (p[1].revents & POLLIN) take_wake();
    if (p[0].revents & POLLNVAL) input_ended();
    if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) take_input();
    if (r == 0 && decoder_.pending()) decoder_.give_up_pending();
}

Key TerminalFrontend::read_key() {
    for (;;) {
        if (const std::optional<Key> k = keys_.take()) return *k;
        wait_input(decoder_.pending() ? kEscapeMs : -1);
    }
}

bool TerminalFrontend::key_waiting() {
    return keys_.waiting([this] { wait_input(0); });
}

void TerminalFrontend::sleep_ms(int ms) {
    // Only resizes wake the sleep: typed keys wait in the terminal until asked for.
    const std::int64_t end = now_ms() + ms;
    for (std::int64_t left = ms; left > 0; left = end - now_ms()) {
        pollfd p{session_.wake_fd(), POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) > 0) take_wake();
    }
}

void TerminalFrontend::take_wake() {
    // The run ends here by the signal, like a closed window, with the status a shell
    // gives an end by that signal.
    if (const int sig = session_.end_signal())
        throw ProgramExit{128 + sig, std::string("q4: ended by ") +
                                         (sig == SIGHUP ? "SIGHUP" : "SIGTERM")};
    const TerminalSession::Wake wake = session_.take_wake();
    if (wake == TerminalSession::Wake::None) return;
    if (wake == TerminalSession::Wake::Repaint) {
        // Back from a stop on a cleared alternate screen, the title given back too.
        on_screen_ = OnScreen::Nothing;
        renderer_.invalidate();
        image_drawn_ = false;
        if (titled_) session_.write_all(kPushTitle + std::string("\x1b]2;") + title_ + "\x07");
    }
    redraw();
}

void TerminalFrontend::tone_on(int) { session_.write_all("\a"); }

}  // namespace q4
