#include "printer/command_printer.hpp"

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <sstream>

#include "printer/block_name.hpp"

extern char** environ;

namespace q4 {

namespace {

// A command that reads more slowly than this is not waited for at a block; what it has
// not read yet is checked again at the next block and at the end.
constexpr int kTakeWaitMs = 3000;
constexpr int kPollMs = 10;

bool hung_up(int fd) {
    pollfd p{fd, 0, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0;
}

void wait_for(pid_t pid, int& st) {
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
}

std::string how_it_ended(int st) {
    if (WIFEXITED(st)) return "ended with status " + std::to_string(WEXITSTATUS(st));
    if (WIFSIGNALED(st)) return "was killed by signal " + std::to_string(WTERMSIG(st));
    return "ended";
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
    std::vector<char*> args;
    for (auto& a : argv_) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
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

int CommandPrinter::drop_run(bool stop_it) {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    int st = 0;
    if (pid_ > 0) {
        if (stop_it) kill(pid_, SIGTERM);
        wait_for(pid_, st);
    }
    pid_ = -1;
    fed_ = false;
    owed_ = !given_.empty();
    return st;
}

int CommandPrinter::status() { return alive() || start() ? 1 : -1; }

int CommandPrinter::send(std::string_view bytes) {
    if (fd_ < 0) return EPIPE;
    fed_ = true;
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EPIPE;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

bool CommandPrinter::taken() {
    if (fd_ < 0) return false;
    for (int waited = 0;; waited += kPollMs) {
        int queued = 0;
        const bool measured = ioctl(fd_, SIOCOUTQ, &queued) == 0;
        // Asked after the queue: a command that ends shows its end here before the input
        // it never read is dropped from the queue.
        if (hung_up(fd_)) return false;
        if (!measured || queued == 0 || waited >= kTakeWaitMs) return true;
        pollfd p{fd_, 0, 0};
        poll(&p, 1, kPollMs);  // returns at once when the command ends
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
    if (fault_ == 0 && !taken()) fault_ = EPIPE;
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
    std::string command;
    for (const std::string& word : argv_) command += (command.empty() ? "" : " ") + word;
    return "q4: the printing command \"" + command + "\" " + why +
           "; these blocks of the protocol may not have been printed: " + names;
}

std::string CommandPrinter::finish() {
    std::string why;
    // Its input ends only once it has read all of it; an end before that is an early one.
    if (!owed_ && alive() && taken()) {
        const int st = drop_run(false);
        if (!(WIFEXITED(st) && WEXITSTATUS(st) == 0)) why = how_it_ended(st);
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
