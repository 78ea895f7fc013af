#pragma once
// The terminal as the program takes it over: raw keyboard input, the alternate screen,
// no line wrap, hidden cursor. Everything is given back when the session ends, and also
// when the process is ended by SIGINT, SIGTERM or SIGHUP or dies of a crash signal: the
// handlers write a string prepared in advance and reset the terminal modes, both
// async-signal-safe, and then let the signal take its ordinary course.

#include <string>
#include <string_view>

namespace q4 {

struct TerminalSize {
    int cols = 0, rows = 0;
    int width_px = 0, height_px = 0;  // 0 when the terminal does not say
};

class TerminalSession {
public:
    // Output must go to a terminal; input may also be a pipe or a file (then it is read
    // as it is, and its end ends the run). Throws FrontendUnavailable.
    TerminalSession(int in_fd, int out_fd, std::string_view extra_restore = {});
    // Bytes written at the end before the modes are reset (for example to delete
    // pictures); safe to change while the signal handlers are in place.
    void set_extra_restore(std::string_view extra);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    int in_fd() const { return in_fd_; }
    bool input_is_terminal() const { return raw_; }
    TerminalSize size() const;
    // Becomes readable when the terminal was resized.
    int resize_fd() const;
    // Empties the resize notifications; true when there was one.
    bool take_resize();

    // Everything, in as few write() calls as the terminal takes.
    void write_all(std::string_view bytes) const;

private:
    int in_fd_, out_fd_;
    bool raw_ = false;
};

}  // namespace q4
