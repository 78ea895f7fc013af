#include "platform/temporary_files.hpp"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <mutex>

namespace q4 {

namespace {

// Every signal that ends a process by default and can be caught, except SIGXFSZ, which
// is ignored instead (a write past the limit then fails with EFBIG); SIGPIPE is not
// among them, since writes to a closed pipe are answered where they fail.
constexpr int kSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1,
                            SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF};
constexpr std::size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr std::size_t kWatches = 16;

// A signal handler reaches nothing but globals, so the watches live here: a watch's
// folder and name are written before it is armed, and the handler reads only armed
// watches. The mutex orders the threads that watch and forget; the handler never takes
// it.
struct Watch {
    std::atomic<bool> armed{false};
    bool taken = false;
    int folder_fd = -1;
    char name[NAME_MAX + 1] = {};
};

struct Watches {
    std::mutex lock;
    Watch table[kWatches];
    int taken = 0;
    struct sigaction previous[kSignalCount] = {};
    bool ignoring_xfsz = false;  // SIGXFSZ was at its default and is ignored by us
};

Watches g_watches;

extern "C" void remove_watched(int sig);

bool ours(const struct sigaction& a) {
    return (a.sa_flags & SA_SIGINFO) == 0 && a.sa_handler == remove_watched;
}

std::size_t index_of(int sig) {
    std::size_t i = 0;
    while (i + 1 < kSignalCount && kSignals[i] != sig) ++i;
    return i;
}

extern "C" void remove_watched(int sig) {
    const int saved_errno = errno;
    for (Watch& w : g_watches.table)
        if (w.armed.exchange(false)) ::unlinkat(w.folder_fd, w.name, 0);
    // The earlier disposition takes the signal again once this handler returns; the
    // default ends the process as it would have ended without us.
    ::sigaction(sig, &g_watches.previous[index_of(sig)], nullptr);
    errno = saved_errno;
    ::raise(sig);
}

// Called with the lock held. Checked at every new watch, so that a handler taken back by
// a signal that did not end the process is put in place again.
void install_handlers() {
    struct sigaction ours_action {};
    ours_action.sa_handler = remove_watched;
    sigemptyset(&ours_action.sa_mask);
    for (int s : kSignals) sigaddset(&ours_action.sa_mask, s);
    ours_action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        struct sigaction now {};
        if (::sigaction(kSignals[i], nullptr, &now) != 0 || ours(now)) continue;
        if ((now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_IGN) continue;
        g_watches.previous[i] = now;
        ::sigaction(kSignals[i], &ours_action, nullptr);
    }
    struct sigaction xfsz {};
    if (!g_watches.ignoring_xfsz && ::sigaction(SIGXFSZ, nullptr, &xfsz) == 0 &&
        (xfsz.sa_flags & SA_SIGINFO) == 0 && xfsz.sa_handler == SIG_DFL) {
        ::signal(SIGXFSZ, SIG_IGN);
        g_watches.ignoring_xfsz = true;
    }
}

void restore_handlers() {
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        struct sigaction now {};
        if (::sigaction(kSignals[i], nullptr, &now) == 0 && ours(now))
            ::sigaction(kSignals[i], &g_watches.previous[i], nullptr);
    }
    if (g_watches.ignoring_xfsz) ::signal(SIGXFSZ, SIG_DFL);
    g_watches.ignoring_xfsz = false;
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int s : kSignals) sigaddset(&ending, s);
    ::pthread_sigmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

int watch_temporary(int folder_fd, std::string_view name) {
    if (name.size() > NAME_MAX) return -1;
    const std::lock_guard<std::mutex> hold(g_watches.lock);
    for (std::size_t i = 0; i < kWatches; ++i) {
        Watch& w = g_watches.table[i];
        if (w.taken) continue;
        w.taken = true;
        w.folder_fd = folder_fd;
        std::memcpy(w.name, name.data(), name.size());
        w.name[name.size()] = '\0';
        ++g_watches.taken;
        install_handlers();
        w.armed.store(true);
        return static_cast<int>(i);
    }
    return -1;
}

void forget_temporary(int watch) {
    if (watch < 0 || watch >= static_cast<int>(kWatches)) return;
    const std::lock_guard<std::mutex> hold(g_watches.lock);
    Watch& w = g_watches.table[watch];
    if (!w.taken) return;
    w.armed.store(false);
    w.taken = false;
    w.folder_fd = -1;
    if (--g_watches.taken == 0) restore_handlers();
}

}  // namespace q4
