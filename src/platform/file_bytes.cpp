#include "platform/file_bytes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace q4 {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<std::string> read_file_bytes(const std::filesystem::path& file, std::size_t limit) {
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    std::string bytes;
    char buf[16384];
    while (bytes.size() < limit) {
        const std::size_t want = std::min(sizeof buf, limit - bytes.size());
        const ssize_t n = ::read(fd.get(), buf, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    return bytes;
}

namespace {

constexpr std::size_t kReadChunk = 65536;

[[noreturn]] void cannot_read(const std::filesystem::path& file, int error) {
    throw std::system_error(error, std::generic_category(), file.string());
}

// "1 MiB" for a whole number of MiB, otherwise "N bytes".
std::string size_words(std::size_t bytes) {
    constexpr std::size_t kMiB = 1024 * 1024;
    return bytes % kMiB == 0 && bytes > 0 ? std::to_string(bytes / kMiB) + " MiB"
                                          : std::to_string(bytes) + " bytes";
}

}  // namespace

LineReader::LineReader(const std::filesystem::path& file, std::size_t keep, std::size_t bound)
    : file_(file), keep_(keep), bound_(bound), buf_(kReadChunk) {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) cannot_read(file, errno);
    check_not_folder();
}

LineReader::LineReader(int fd, const std::filesystem::path& name, std::size_t keep,
                       std::size_t bound)
    : file_(name), keep_(keep), bound_(bound), buf_(kReadChunk) {
    fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) cannot_read(name, errno);
    check_not_folder();
}

void LineReader::check_not_folder() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd_);
        cannot_read(file_, e);
    }
}

LineReader::~LineReader() { ::close(fd_); }

bool LineReader::fill() {
    if (pos_ < len_) return true;
    for (;;) {
        const ssize_t n = ::read(fd_, buf_.data(), buf_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) cannot_read(file_, errno);
        pos_ = 0;
        len_ = static_cast<std::size_t>(n);
        return n > 0;
    }
}

bool LineReader::at_end() { return !fill(); }

std::optional<std::string> LineReader::next() {
    if (!fill()) return std::nullopt;
    ++lines_;
    std::string line;
    std::size_t length = 0;  // of the whole line, the bytes dropped included
    bool cr_last = false;
    while (fill()) {
        const char* start = buf_.data() + pos_;
        const std::size_t avail = len_ - pos_;
        const void* lf = std::memchr(start, '\n', avail);
        const std::size_t part =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : avail;
        if (line.size() < keep_) line.append(start, std::min(part, keep_ - line.size()));
        if (part > 0) cr_last = start[part - 1] == '\r';
        length += part;
        pos_ += part;
        // Without a bound a line end that never comes (/dev/zero) would be waited for
        // for ever.
        if (length > bound_)
            throw LineTooLong(file_.string() + ": line " + std::to_string(lines_) +
                                  " is longer than " + size_words(bound_),
                              lines_);
        if (lf) {
            ++pos_;
            break;
        }
    }
    // The CR is dropped only where it is still in what was kept.
    if (cr_last && length <= keep_) line.pop_back();
    return line;
}

}  // namespace q4
