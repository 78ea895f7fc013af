#include "platform/checked_file.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

namespace q4 {

namespace {

// A write to a FIFO whose reader has gone raises SIGPIPE, which would end the whole run:
// the signal is held back for the write and taken off again, so that only the EPIPE of
// the write is left.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        was_pending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeHeld() {
        if (!was_pending_) {
            const timespec now{};
            while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool was_pending_ = false;
};

constexpr int kLockPollMs = 5;

}  // namespace

CheckedFile::~CheckedFile() { close(); }

int CheckedFile::open(const std::filesystem::path& file, int flags) {
    close();
    fd_ = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd_ < 0) return errno;
    struct stat st {};
    regular_ = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    if ((flags & O_NONBLOCK) == 0) {
        const int now = fcntl(fd_, F_GETFL);
        if (now < 0 || fcntl(fd_, F_SETFL, now & ~O_NONBLOCK) != 0) {
            const int e = errno;
            close();
            return e;
        }
    }
    return 0;
}

int write_all_to(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;  // a device that takes nothing would loop for ever
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int CheckedFile::write_all(std::string_view bytes) {
    if (fd_ < 0) return EBADF;
    std::optional<SigpipeHeld> held;
    if (!regular_) held.emplace();
    return write_all_to(fd_, bytes);
}

off_t CheckedFile::size() const {
    struct stat st {};
    if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

int CheckedFile::named_by(const std::filesystem::path& file) const {
    struct stat open_file {};
    struct stat named {};
    if (fd_ < 0 || fstat(fd_, &open_file) != 0) return EBADF;
    if (stat(file.c_str(), &named) != 0) return errno;
    return named.st_dev == open_file.st_dev && named.st_ino == open_file.st_ino ? 0 : ESTALE;
}

int CheckedFile::lock(int wait_ms) {
    if (fd_ < 0) return EBADF;
    for (int waited = 0;; waited += kLockPollMs) {
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return 0;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) return errno;
        if (waited >= wait_ms) return EWOULDBLOCK;
        std::this_thread::sleep_for(std::chrono::milliseconds(kLockPollMs));
    }
}

void CheckedFile::unlock() {
    if (fd_ >= 0 && locked_) flock(fd_, LOCK_UN);
    locked_ = false;
}

off_t CheckedFile::seek_end() { return fd_ < 0 ? -1 : lseek(fd_, 0, SEEK_END); }

off_t CheckedFile::offset() const { return fd_ < 0 ? -1 : lseek(fd_, 0, SEEK_CUR); }

int CheckedFile::truncate(off_t size) {
    if (fd_ < 0) return EBADF;
    while (ftruncate(fd_, size) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

int CheckedFile::sync() {
    if (!regular()) return 0;
    // A file system that cannot sync at all (EINVAL) has nothing later to report either.
    if (fsync(fd_) != 0 && errno != EINVAL) return errno;
    return 0;
}

int CheckedFile::close() {
    if (fd_ < 0) return 0;
    const int rc = ::close(fd_);  // the lock goes with the descriptor
    fd_ = -1;
    regular_ = false;
    locked_ = false;
    // After EINTR the descriptor is gone on Linux all the same; the data went out.
    return rc != 0 && errno != EINTR ? errno : 0;
}

int write_whole_file(const std::filesystem::path& file, std::string_view bytes) {
    CheckedFile f;
    if (const int e = f.open(file, O_WRONLY | O_CREAT | O_TRUNC)) return e;
    if (const int e = f.write_all(bytes)) return e;
    return f.close();
}

}  // namespace q4
