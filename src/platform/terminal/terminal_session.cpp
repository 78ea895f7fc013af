#include "platform/terminal/terminal_session.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/frontend_unavailable.hpp"

namespace q4 {

namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                               SIGBUS, SIGFPE,  SIGILL, SIGABRT, SIGTRAP};
constexpr std::size_t kSignalCount = sizeof kEndSignals / sizeof kEndSignals[0];

// Signal handlers can reach nothing but globals, so the one terminal session of the
// process keeps what they need here: written before the handlers are installed, and
// afterwards changed only through the atomics. The restore string has two buffers: a new
// one is written into the unused buffer, then made the current one in one store.
struct RestoreBytes {
    char bytes[512] = {};
    std::size_t len = 0;
};

struct RestoreState {
    std::atomic<bool> armed{false};
    int in_fd = -1;
    int out_fd = -1;
    bool has_termios = false;
    termios saved{};
    termios raw{};
    RestoreBytes restore[2];
    std::atomic<int> current{0};
    // Written to by the handlers of SIGWINCH and SIGCONT: the main loop wakes and redraws.
    int wake_pipe[2] = {-1, -1};
    std::atomic<bool> repaint{false};
    // Set by the SIGTSTP handler until the terminal is taken back.
    std::atomic<bool> stopped{false};
    // The SIGHUP or SIGTERM the run is to end by at its next wait, 0 while none came.
    std::atomic<int> end_signal{0};
    bool handles_stop = false;  // SIGTSTP was not ignored when the session began
    struct sigaction stop_action = {};
    struct sigaction old_actions[kSignalCount] = {};
    struct sigaction old_winch = {};
    struct sigaction old_stop = {};
    struct sigaction old_continue = {};
};

RestoreState g_restore;

constexpr char kEnter[] =
    "\x1b[?1049h"  // alternate screen
    "\x1b[?7l"     // no wrap at the right edge
    "\x1b[?25l"    // cursor hidden until a line is typed
    "\x1b[3 q"     // an underline cursor, as on the PC
    "\x1b[0m\x1b[2J";

// Ends an escape sequence or a picture that a signal may have cut short.
constexpr char kCancel[] = "\x18\x1b\\";

constexpr char kLeave[] =
    "\x1b[0m"
    "\x1b[0 q"
    "\x1b[?7h"
    "\x1b[?25h"
    "\x1b[?1049l";

// Async-signal-safe: write(2) only.
void write_raw(const char* bytes, std::size_t len) {
    std::size_t done = 0;
    while (done < len) {
        const ssize_t n = ::write(g_restore.out_fd, bytes + done, len - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
}

// The terminal as it was before the session, for a while (a stop) or for good.
void give_back() {
    const RestoreBytes& r = g_restore.restore[g_restore.current.load()];
    write_raw(r.bytes, r.len);
    if (g_restore.has_termios) ::tcsetattr(g_restore.in_fd, TCSANOW, &g_restore.saved);
}

void wake_main_loop() {
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_restore.wake_pipe[1], &b, 1);
}

// After a stop, or whenever the process is continued (a SIGSTOP from outside gives no
// warning, and the shell may have set its own modes meanwhile): raw mode and the
// alternate screen again, and everything drawn anew at the next sync point.
void take_back() {
    if (!g_restore.armed.load()) return;
    if (g_restore.has_termios) ::tcsetattr(g_restore.in_fd, TCSANOW, &g_restore.raw);
    write_raw(kEnter, sizeof kEnter - 1);
    g_restore.repaint.store(true);
    wake_main_loop();
}

void restore_now() {
    if (!g_restore.armed.exchange(false)) return;
    const int saved_errno = errno;
    give_back();
    errno = saved_errno;
}

// How long a run woken by SIGHUP or SIGTERM has to end on its own (the printing command's
// own wait at the end is 5 seconds) before the signal ends the process after all.
constexpr unsigned kEndBoundSeconds = 10;

extern "C" void on_end_bound(int) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(g_restore.end_signal.load(), &dfl, nullptr);
    ::raise(g_restore.end_signal.load());
}

extern "C" void on_end_signal(int sig) {
    const int saved_errno = errno;
    restore_now();
    // A hang-up or a termination ends the run as a closed window does: woken, the run
    // ends at its next wait, so that the protocol and the recording are closed and a
    // block not printed is named. Within the bound, or the signal comes again (the
    // default action is back: SA_RESETHAND), the process ends by it as before.
    if ((sig == SIGHUP || sig == SIGTERM) && g_restore.end_signal.exchange(sig) == 0) {
        struct sigaction bound {};
        bound.sa_handler = on_end_bound;
        sigemptyset(&bound.sa_mask);
        ::sigaction(SIGALRM, &bound, nullptr);
        ::alarm(kEndBoundSeconds);
        wake_main_loop();
        errno = saved_errno;
        return;
    }
    // Raised again, the signal ends the process as it would have without us once this
    // handler returns.
    ::raise(sig);
}

extern "C" void on_stop(int) {
    const int saved_errno = errno;
    if (g_restore.armed.load()) {
        give_back();
        g_restore.stopped.store(true);
    }
    // Stopped by the default action, as the process would have been without us; SIGTSTP
    // is blocked while its handler runs, so it is let through first.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGTSTP, &dfl, nullptr);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    ::raise(SIGTSTP);
    // Continued (SIGCONT's handler has taken the terminal back), or never stopped: an
    // orphaned process group ignores the stop, and the terminal must be taken back here.
    ::sigaction(SIGTSTP, &g_restore.stop_action, nullptr);
    if (g_restore.stopped.exchange(false)) take_back();
    errno = saved_errno;
}

extern "C" void on_continue(int) {
    const int saved_errno = errno;
    g_restore.stopped.store(false);
    take_back();
    errno = saved_errno;
}

extern "C" void on_resize(int) {
    const int saved_errno = errno;
    wake_main_loop();
    errno = saved_errno;
}

extern "C" void restore_at_exit() { restore_now(); }

// The handlers from before the session, and the wake pipe closed.
void put_back_handlers() {
    for (std::size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kEndSignals[i], &g_restore.old_actions[i], nullptr);
    ::sigaction(SIGWINCH, &g_restore.old_winch, nullptr);
    if (g_restore.handles_stop) ::sigaction(SIGTSTP, &g_restore.old_stop, nullptr);
    ::sigaction(SIGCONT, &g_restore.old_continue, nullptr);
    for (int& fd : g_restore.wake_pipe) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

TerminalSession::TerminalSession(int in_fd, int out_fd, std::string_view extra_restore)
    : in_fd_(in_fd), out_fd_(out_fd) {
    if (!::isatty(out_fd)) throw FrontendUnavailable("the standard output is not a terminal");
    // The keyboard is read from the terminal; a file or a pipe would type lines nobody
    // sees and end the run unasked (--script is the way to type from a file).
    if (!::isatty(in_fd)) throw FrontendUnavailable("the standard input is not a terminal");
    if (g_restore.armed) throw FrontendUnavailable("the terminal is already in use");
    set_extra_restore(extra_restore);

    g_restore.in_fd = in_fd;
    g_restore.out_fd = out_fd;
    g_restore.has_termios = false;
    // Raw mode is set only once the handlers are in place, so that no signal finds the
    // terminal raw with nobody to give it back.
    const bool has_termios = ::tcgetattr(in_fd, &g_restore.saved) == 0;
    if (has_termios) {
        termios raw = g_restore.saved;
        raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                              ICRNL | IXON);
        raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        // ISIG stays: Ctrl+C ends the program (and the handler gives the terminal back).
        raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
        raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
        raw.c_cflag |= CS8;
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        // Ctrl+Z is no key of the dialogue: a student who presses it by mistake must not
        // find the run gone. A stop from outside is given the terminal back (on_stop).
        raw.c_cc[VSUSP] = _POSIX_VDISABLE;
        g_restore.raw = raw;
    }

    if (::pipe(g_restore.wake_pipe) != 0) throw FrontendUnavailable("cannot create a pipe");
    g_restore.repaint = false;
    g_restore.stopped = false;
    g_restore.end_signal = 0;
    for (int fd : g_restore.wake_pipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }

    g_restore.armed = true;
    static bool at_exit_registered = false;  // once per process: atexit cannot unregister
    if (!at_exit_registered) at_exit_registered = std::atexit(restore_at_exit) == 0;

    struct sigaction sa {};
    sa.sa_handler = on_end_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kEndSignals[i], &sa, &g_restore.old_actions[i]);
    struct sigaction wa {};
    wa.sa_handler = on_resize;
    sigemptyset(&wa.sa_mask);
    wa.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &wa, &g_restore.old_winch);
    // A stop is left alone where it was ignored before us (a shell without job control).
    ::sigaction(SIGTSTP, nullptr, &g_restore.old_stop);
    g_restore.handles_stop = g_restore.old_stop.sa_handler != SIG_IGN;
    if (g_restore.handles_stop) {
        g_restore.stop_action = sa;
        g_restore.stop_action.sa_handler = on_stop;
        g_restore.stop_action.sa_flags = SA_RESTART;
        ::sigaction(SIGTSTP, &g_restore.stop_action, nullptr);
    }
    struct sigaction ca = wa;
    ca.sa_handler = on_continue;
    ::sigaction(SIGCONT, &ca, &g_restore.old_continue);

    if (has_termios) {
        // has_termios first: a signal from here on gives the saved modes back.
        g_restore.has_termios = true;
        if (::tcsetattr(in_fd, TCSANOW, &g_restore.raw) != 0) {
            const int e = errno;
            // Nothing was sent to the terminal yet: only the modes go back.
            g_restore.armed = false;
            ::tcsetattr(in_fd, TCSANOW, &g_restore.saved);
            put_back_handlers();
            throw FrontendUnavailable(std::string("cannot set the terminal to raw mode: ") +
                                      std::strerror(e));
        }
    }
    write_all(kEnter);
}

TerminalSession::~TerminalSession() {
    // The terminal first: a signal that comes before the old handlers are back finds
    // nothing left to give back, and one after them finds the terminal given back.
    restore_now();
    put_back_handlers();
    // The run has ended by the signal on its own: the bound is not needed any more.
    if (g_restore.end_signal.load() != 0) ::alarm(0);
}

void TerminalSession::set_extra_restore(std::string_view extra) {
    const int next = 1 - g_restore.current.load();
    RestoreBytes& r = g_restore.restore[next];
    const std::size_t need = sizeof kCancel - 1 + extra.size() + sizeof kLeave - 1;
    if (need > sizeof r.bytes) throw std::length_error("terminal restore string too long");
    r.len = 0;
    auto append = [&](const char* p, std::size_t n) {
        if (n == 0) return;
        std::memcpy(r.bytes + r.len, p, n);
        r.len += n;
    };
    append(kCancel, sizeof kCancel - 1);
    append(extra.data(), extra.size());
    append(kLeave, sizeof kLeave - 1);
    g_restore.current.store(next);
}

TerminalSize TerminalSession::size() const {
    winsize ws{};
    if (::ioctl(out_fd_, TIOCGWINSZ, &ws) != 0) return TerminalSize{80, 25, 0, 0};
    return TerminalSize{ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
}

int TerminalSession::wake_fd() const { return g_restore.wake_pipe[0]; }

int TerminalSession::end_signal() const { return g_restore.end_signal.load(); }

TerminalSession::Wake TerminalSession::take_wake() {
    char buf[64];
    bool any = false;
    while (::read(g_restore.wake_pipe[0], buf, sizeof buf) > 0) any = true;
    if (g_restore.repaint.exchange(false)) return Wake::Repaint;
    return any ? Wake::Resize : Wake::None;
}

void TerminalSession::write_all(std::string_view bytes) const {
    // The terminal is the user's again (or gone) once an end signal came.
    if (g_restore.end_signal.load() != 0) return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(out_fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return;  // the terminal is gone; the end of input will follow
    }
}

}  // namespace q4
