#pragma once
// The terminal as the program takes it over: raw keyboard input, the alternate screen,
// no line wrap, hidden cursor. Everything is given back when the session ends, and also
// at once when a signal ends the process (SIGINT, SIGTERM, SIGHUP, a crash signal): the
// handlers write a string prepared in advance and reset the terminal modes, both
// async-signal-safe. Most signals then take their ordinary course; SIGHUP and SIGTERM
// wake the run instead (end_signal), which ends at its next wait, unless it has not
// ended 10 seconds later or the signal comes again: then it ends the process as usual. A stop (SIGTSTP)
// gives the terminal back in the same way before the process stops; when it is continued
// (SIGCONT) the session takes the terminal again and asks for a repaint.

#include <string>
#include <string_view>

namespace q4 {

struct TerminalSize {
    int cols = 0, rows = 0;
    int width_px = 0, height_px = 0;  // 0 when the terminal does not say
};

class TerminalSession {
public:
    // Input and output must be terminals; throws FrontendUnavailable, with the reason,
    // before anything is sent to the terminal when either is not.
    TerminalSession(int in_fd, int out_fd, std::string_view extra_restore = {});
    // Bytes written at the end before the modes are reset (for example to delete
    // pictures); safe to change while the signal handlers are in place.
    void set_extra_restore(std::string_view extra);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    int in_fd() const { return in_fd_; }
    TerminalSize size() const;
    // Becomes readable when the terminal was resized or the process continued.
    int wake_fd() const;
    // The SIGHUP or SIGTERM that came, 0 while none did. Nothing is written to the
    // terminal any more once one came.
    int end_signal() const;
    enum class Wake {
        None,
        Resize,   // the size may have changed
        Repaint,  // continued after a stop: the screen holds nothing of ours any more
    };
    // Empties the notifications and tells what they were.
    Wake take_wake();

    // Everything, in as few write() calls as the terminal takes.
    void write_all(std::string_view bytes) const;

private:
    int in_fd_, out_fd_;
};

}  // namespace q4
