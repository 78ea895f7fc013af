#include "printer/command_printer.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

extern char** environ;

namespace q4 {

std::vector<std::string> split_command(const std::string& command) {
    std::istringstream in(command);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

CommandPrinter::CommandPrinter(const std::string& command) : argv_(split_command(command)) {}

CommandPrinter::~CommandPrinter() { stop(); }

bool CommandPrinter::running() {
    if (pid_ < 0) return false;
    int st = 0;
    if (waitpid(pid_, &st, WNOHANG) == 0) return fd_ >= 0;
    pid_ = -1;  // reaped (or gone): a later block starts the command again
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    return false;
}

bool CommandPrinter::start() {
    if (argv_.empty()) return false;
    // A socket rather than a pipe: a command that quits early then costs a failed send
    // with MSG_NOSIGNAL instead of a SIGPIPE that would end the whole run.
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
    return true;
}

void CommandPrinter::stop() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (pid_ > 0) {
        int st = 0;
        while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
}

int CommandPrinter::status() { return running() || start() ? 1 : -1; }

void CommandPrinter::write(std::string_view utf8) {
    if (!running() && !start()) return;
    const char* p = utf8.data();
    std::size_t left = utf8.size();
    while (left > 0) {
        const ssize_t n = send(fd_, p, left, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            running();  // the command has gone; reap it
            return;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace q4
