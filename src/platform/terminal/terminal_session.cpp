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
    RestoreBytes restore[2];
    std::atomic<int> current{0};
    int resize_pipe[2] = {-1, -1};
    struct sigaction old_actions[kSignalCount] = {};
    struct sigaction old_winch = {};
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

void restore_now() {
    if (!g_restore.armed.exchange(false)) return;
    const int saved_errno = errno;
    const RestoreBytes& r = g_restore.restore[g_restore.current.load()];
    std::size_t done = 0;
    while (done < r.len) {
        const ssize_t n = ::write(g_restore.out_fd, r.bytes + done, r.len - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    if (g_restore.has_termios) ::tcsetattr(g_restore.in_fd, TCSANOW, &g_restore.saved);
    errno = saved_errno;
}

extern "C" void on_end_signal(int sig) {
    restore_now();
    // SA_RESETHAND has put back the default action: raised again, the signal ends the
    // process as it would have without us once this handler returns.
    ::raise(sig);
}

extern "C" void on_resize(int) {
    const int saved_errno = errno;
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_restore.resize_pipe[1], &b, 1);
    errno = saved_errno;
}

extern "C" void restore_at_exit() { restore_now(); }

}  // namespace

TerminalSession::TerminalSession(int in_fd, int out_fd, std::string_view extra_restore)
    : in_fd_(in_fd), out_fd_(out_fd) {
    if (!::isatty(out_fd)) throw FrontendUnavailable("the standard output is not a terminal");
    if (g_restore.armed) throw FrontendUnavailable("the terminal is already in use");
    set_extra_restore(extra_restore);

    g_restore.in_fd = in_fd;
    g_restore.out_fd = out_fd;
    g_restore.has_termios = false;
    raw_ = false;
    if (::isatty(in_fd) && ::tcgetattr(in_fd, &g_restore.saved) == 0) {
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
        // A suspended program would leave the terminal in raw mode behind it.
        raw.c_cc[VSUSP] = _POSIX_VDISABLE;
        if (::tcsetattr(in_fd, TCSANOW, &raw) != 0)
            throw FrontendUnavailable(std::string("cannot set the terminal to raw mode: ") +
                                      std::strerror(errno));
        g_restore.has_termios = true;
        raw_ = true;
    }

    if (::pipe(g_restore.resize_pipe) != 0) {
        if (g_restore.has_termios) ::tcsetattr(in_fd, TCSANOW, &g_restore.saved);
        throw FrontendUnavailable("cannot create a pipe");
    }
    for (int fd : g_restore.resize_pipe) {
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

    write_all(kEnter);
}

TerminalSession::~TerminalSession() {
    for (std::size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kEndSignals[i], &g_restore.old_actions[i], nullptr);
    ::sigaction(SIGWINCH, &g_restore.old_winch, nullptr);
    restore_now();
    for (int& fd : g_restore.resize_pipe) {
        ::close(fd);
        fd = -1;
    }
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

int TerminalSession::resize_fd() const { return g_restore.resize_pipe[0]; }

bool TerminalSession::take_resize() {
    char buf[64];
    bool any = false;
    while (::read(g_restore.resize_pipe[0], buf, sizeof buf) > 0) any = true;
    return any;
}

void TerminalSession::write_all(std::string_view bytes) const {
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
