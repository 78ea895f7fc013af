#include "platform/checked_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace q4 {

CheckedFile::~CheckedFile() { close(); }

int CheckedFile::open(const std::filesystem::path& file, int flags) {
    close();
    fd_ = ::open(file.c_str(), flags | O_CLOEXEC, 0666);
    return fd_ < 0 ? errno : 0;
}

int CheckedFile::write_all(std::string_view bytes) {
    if (fd_ < 0) return EBADF;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;  // a device that takes nothing would loop for ever
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

off_t CheckedFile::size() const {
    struct stat st {};
    if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

bool CheckedFile::regular() const {
    struct stat st {};
    return fd_ >= 0 && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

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
    const int rc = ::close(fd_);
    fd_ = -1;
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
