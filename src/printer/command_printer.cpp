#include "printer/command_printer.hpp"

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <thread>

#include "printer/block_name.hpp"

extern char** environ;

namespace q4 {

namespace {

// A command that reads more slowly than this is not waited for at a block; what it has
// not read yet is checked again at the next block and at the end.
constexpr int kTakeWaitMs = 3000;
// A command that takes nothing for this long while its input is full fails the block.
constexpr int kSendWaitMs = 5000;
// At the end, the command has this long to read the rest and end; then it is stopped, so
// that a command that never reads or never ends cannot keep the student's terminal.
constexpr int kEndWaitMs = 5000;
// After SIGTERM, and again after SIGKILL.
constexpr int kStopWaitMs = 1000;
constexpr int kPollMs = 10;

using Clock = std::chrono::steady_clock;

int ms_until(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool hung_up(int fd) {
    pollfd p{fd, 0, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0;
}

// The wait status of a command that ended without its status reaching us: the kernel
// reaped it itself (SIGCHLD ignored, as a parent may hand it on through exec). No real
// wait status has every bit set.
constexpr int kEndNotTold = -1;

// Reaps pid if it ends before the deadline.
bool reaped_by(pid_t pid, int& st, Clock::time_point deadline) {
    for (;;) {
        const pid_t r = waitpid(pid, &st, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) {
            st = kEndNotTold;  // gone, but whether it did its work cannot be known
            return true;
        }
        if (r == 0 && ms_until(deadline) == 0) return false;
        if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

// Stops the command with everything it started (it leads its own process group).
int stop_group(pid_t pid) {
    int st = 0;
    kill(-pid, SIGTERM);
    if (reaped_by(pid, st, Clock::now() + std::chrono::milliseconds(kStopWaitMs))) return st;
    kill(-pid, SIGKILL);
    // A process stuck in the kernel may outlast even that; it is left behind, not waited for.
    reaped_by(pid, st, Clock::now() + std::chrono::milliseconds(kStopWaitMs));
    return st;
}

std::string how_it_ended(int st) {
    if (st == kEndNotTold) return "ended, but how it ended could not be told";
    if (WIFEXITED(st)) return "ended with status " + std::to_string(WEXITSTATUS(st));
    if (WIFSIGNALED(st)) return "was killed by signal " + std::to_string(WTERMSIG(st));
    return "ended";
}

// 0 when path names a file that can be run, otherwise the errno that running it gives.
int runnable(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0) return EACCES;
    return 0;
}

}  // namespace

std::vector<std::string> split_command(const std::string& command) {
    // Words between blanks, as the shell's simplest reading gives them; no quoting.
    std::vector<std::string> words;
    std::size_t i = 0;
    for (;;) {
        while (i < command.size() && std::isspace(static_cast<unsigned char>(command[i]))) ++i;
        if (i == command.size()) return words;
        const std::size_t start = i;
        while (i < command.size() && !std::isspace(static_cast<unsigned char>(command[i]))) ++i;
        words.push_back(command.substr(start, i - start));
    }
}

CommandPrinter::CommandPrinter(const std::string& command) : argv_(split_command(command)) {}

CommandPrinter::~CommandPrinter() { drop_run(false); }

std::string CommandPrinter::command_text() const {
    std::string command;
    for (const std::string& word : argv_) command += (command.empty() ? "" : " ") + word;
    return command;
}

std::string CommandPrinter::start_problem() const {
    if (argv_.empty()) return "q4: the printing command has no words";
    // The program is looked for as posix_spawnp looks for it: a name with a slash as it
    // stands, any other in the folders of PATH.
    const std::string& name = argv_[0];
    int error = ENOENT;
    if (name.find('/') != std::string::npos) {
        error = runnable(name);
    } else {
        const char* path = std::getenv("PATH");
        std::string_view dirs = path ? path : "/bin:/usr/bin";
        for (;;) {
            const std::size_t colon = dirs.find(':');
            const std::string dir(dirs.substr(0, colon));
            const int e = runnable((dir.empty() ? "." : dir) + "/" + name);
            if (e == 0 || e == EACCES) error = e;
            if (e == 0 || colon == std::string_view::npos) break;
            dirs.remove_prefix(colon + 1);
        }
    }
    if (error == 0) return {};
    return "q4: the printing command \"" + command_text() + "\" cannot be started: " +
           std::generic_category().message(error) + "; the printer shows as not connected";
}

bool CommandPrinter::alive() {
    if (pid_ < 0) return false;
    int st = 0;
    const pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == 0 && !hung_up(fd_)) return true;
    if (r != 0) pid_ = -1;  // reaped (or gone)
    drop_run(true);         // one that closed its input but lingers can print nothing more
    return false;
}

bool CommandPrinter::start() {
    if (argv_.empty()) return false;
    // A socket rather than a pipe: a command that quits early then costs a failed send
    // with MSG_NOSIGNAL instead of a SIGPIPE that would end the whole run, and the queue
    // of what it has not read yet can be measured.
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
    shutdown(sv[0], SHUT_RD);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, sv[1], STDIN_FILENO);
    // The command's chatter ("request id is ...") must not land on the student's screen.
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Its own process group, so that a command that has to be stopped is stopped with
    // whatever it started.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    std::vector<char*> args;
    for (auto& a : argv_) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &fa, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&fa);
    close(sv[1]);
    if (rc != 0) {
        close(sv[0]);
        return false;
    }
    pid_ = pid;
    fd_ = sv[0];
    fed_ = false;
    return true;
}

int CommandPrinter::drop_run(bool stop_it, bool* in_time) {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    int st = 0;
    if (in_time) *in_time = true;
    if (pid_ > 0) {
        // Its input has ended: a command that is done ends now.
        if (stop_it || !reaped_by(pid_, st, Clock::now() + std::chrono::milliseconds(kEndWaitMs))) {
            if (in_time) *in_time = stop_it;
            st = stop_group(pid_);
        }
    }
    pid_ = -1;
    fed_ = false;
    owed_ = !given_.empty();
    return st;
}

PrinterState CommandPrinter::status() {
    return alive() || start() ? PrinterState::Ready : PrinterState::NotConnected;
}

int CommandPrinter::send(std::string_view bytes) {
    if (fd_ < 0) return EPIPE;
    fed_ = true;
    // Never a blocking send: a command that stops reading must not hold the run.
    auto deadline = Clock::now() + std::chrono::milliseconds(kSendWaitMs);
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            deadline = Clock::now() + std::chrono::milliseconds(kSendWaitMs);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
        if (n == 0) return EPIPE;
        const int left = ms_until(deadline);
        if (left == 0) return ETIMEDOUT;
        pollfd p{fd_, POLLOUT, 0};
        poll(&p, 1, left);  // returns at once when the command ends
    }
    return 0;
}

long CommandPrinter::unread(int wait_ms) {
    if (fd_ < 0) return -1;
    const auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        int queued = 0;
        const bool measured = ioctl(fd_, SIOCOUTQ, &queued) == 0;
        // Asked after the queue: a command that ends shows its end here before the input
        // it never read is dropped from the queue.
        if (hung_up(fd_)) return -1;
        if (!measured) return 0;
        if (queued == 0 || ms_until(deadline) == 0) return queued;
        pollfd p{fd_, 0, 0};
        poll(&p, 1, std::min(kPollMs, ms_until(deadline)));  // returns at once when it ends
    }
}

void CommandPrinter::begin_block() {
    fault_ = 0;
    starts_.push_back(given_.size());
    if (!alive() && !start()) {
        fault_ = ENOENT;
        return;
    }
    if (owed_) {
        // The run before ended early: the student hears of it first, then the new run
        // gets everything the old one had.
        if (!told_) {
            told_ = true;
            fault_ = EPIPE;
            return;
        }
        if ((fault_ = send(given_)) != 0) return;
        owed_ = false;
        told_ = false;
    }
}

void CommandPrinter::write(std::string_view utf8) {
    if (fault_ != 0) return;
    given_ += utf8;
    fault_ = send(utf8);
}

void CommandPrinter::flush() {
    if (fault_ == 0 && unread(kTakeWaitMs) < 0) fault_ = EPIPE;
}

void CommandPrinter::cut_block() {
    if (starts_.empty()) return;
    given_.resize(starts_.back());
    starts_.pop_back();
    // A live run would print the part it got: it is stopped, and the next run gets the
    // protocol whole. A fresh run that got nothing yet can stay.
    if (pid_ > 0 && fed_) drop_run(true);
    told_ = owed_;  // the fault panel is what tells him
}

std::string CommandPrinter::lost_blocks(const std::string& why) const {
    std::string names;
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : given_.size();
        names += (i > 0 ? ", " : "") + block_name(std::string_view(given_).substr(
                                           starts_[i], end - starts_[i]));
    }
    return "q4: the printing command \"" + command_text() + "\" " + why +
           "; these blocks of the protocol may not have been printed: " + names;
}

std::string CommandPrinter::finish() {
    std::string why;
    const long left = owed_ || !alive() ? -1 : unread(kEndWaitMs);
    if (left == 0) {
        // Its input ends only once it has read all of it; an end before that is an early one.
        bool in_time = true;
        const int st = drop_run(false, &in_time);
        if (!in_time)
            why = "did not end within " + std::to_string(kEndWaitMs / 1000) +
                  " seconds of the end of the protocol and was stopped";
        else if (!(WIFEXITED(st) && WEXITSTATUS(st) == 0))
            why = how_it_ended(st);
    } else if (left > 0) {
        drop_run(true);
        why = "did not read the protocol within " + std::to_string(kEndWaitMs / 1000) +
              " seconds of its end and was stopped";
    } else {
        drop_run(true);
        why = "ended before the end of the protocol";
    }
    std::string message;
    if (!why.empty() && !given_.empty()) message = lost_blocks(why);
    given_.clear();
    starts_.clear();
    owed_ = false;
    return message;
}

}  // namespace q4
