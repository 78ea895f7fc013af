#include "platform/whole_file.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>

#include "platform/checked_file.hpp"
#include "platform/temporary_files.hpp"

namespace q4 {

namespace {

// As the kernel counts them before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
constexpr int kNameAttempts = 100;
constexpr std::size_t kRandomLetters = 8;
constexpr std::string_view kTempEnd = ".tmp";

std::string error_text(int e) { return std::strerror(e); }

// What a name that is neither a regular file nor a folder is, for the refusal.
const char* kind_of(mode_t mode) {
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string refusal(const std::filesystem::path& p, mode_t mode) {
    if (S_ISDIR(mode)) return p.string() + " is a folder";
    return p.string() + " is " + kind_of(mode) +
           ", not a regular file: only a regular file can be written whole or not at all";
}

// The file a chain of symbolic links ends at, or nothing when it is too long. A link's
// relative text counts from the link's own folder.
std::optional<std::filesystem::path> follow_links(std::filesystem::path p) {
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string text(PATH_MAX, '\0');
        const ssize_t n = ::readlink(p.c_str(), text.data(), text.size());
        if (n < 0) return p;
        text.resize(static_cast<std::size_t>(n));
        const std::filesystem::path link(text);
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return std::nullopt;
}

// The longest start of `name` of at most `bytes` bytes that does not cut a UTF-8
// character in two.
std::string_view utf8_prefix(std::string_view name, std::size_t bytes) {
    if (name.size() <= bytes) return name;
    std::size_t n = bytes;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    return name.substr(0, n);
}

// ".NAME.xxxxxxxx.tmp", NAME shortened so that the whole fits the folder's limit: a
// target whose own name is at that limit still gets a temporary file.
std::string temp_name(std::string_view name, std::size_t name_max, std::mt19937_64& random) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::size_t extra = 2 + kRandomLetters + kTempEnd.size();
    std::string out = ".";
    out += utf8_prefix(name, name_max > extra ? name_max - extra : 0);
    out += '.';
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        out += kLetters[random() % (sizeof kLetters - 1)];
    out += kTempEnd;
    return out;
}

// fsync, except where the file system has nothing to sync (EINVAL).
int sync_fd(int fd) { return ::fsync(fd) != 0 && errno != EINVAL ? errno : 0; }

}  // namespace

WholeFile::WholeFile(const std::filesystem::path& target) {
    const std::optional<std::filesystem::path> resolved = follow_links(target);
    if (!resolved) {
        fail(FileFault::Kind::Refused, target.string() + ": too many symbolic links");
        return;
    }
    destination_ = *resolved;
    name_ = destination_.filename().string();
    const std::filesystem::path folder =
        destination_.has_parent_path() ? destination_.parent_path() : ".";
    if (name_.empty() || name_ == "." || name_ == "..") {
        fail(FileFault::Kind::Refused, target.string() + " is a folder");
        return;
    }
    folder_fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd_ < 0) {
        fail(FileFault::Kind::Refused,
             "cannot write in the folder " + folder.string() + ": " + error_text(errno));
        return;
    }
    // Looked at without opening it: opening a device or a FIFO can already do something.
    struct stat st {};
    mode_t mode = 0666;  // a new file: as any program makes one, the umask applied
    if (::fstatat(folder_fd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(st.st_mode)) {
            fail(FileFault::Kind::Refused, refusal(target, st.st_mode));
            return;
        }
        mode = 0600;  // until the bytes are in, then the earlier file's own permissions
    } else if (errno != ENOENT) {
        fail(FileFault::Kind::Refused,
             "cannot write " + target.string() + ": " + error_text(errno));
        return;
    }
    const long limit = ::fpathconf(folder_fd_, _PC_NAME_MAX);
    const std::size_t name_max = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
    std::mt19937_64 random(std::random_device{}());
    int e = 0;
    {
        const EndingSignalsHeld held;
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            temp_name_ = temp_name(name_, name_max, random);
            fd_ = ::openat(folder_fd_, temp_name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           mode);
            if (fd_ >= 0 || errno != EEXIST) break;
        }
        e = errno;
        if (fd_ >= 0) slot_ = watch_temporary(folder_fd_, temp_name_);
    }
    if (fd_ < 0) {
        temp_name_.clear();
        const bool folder_fault = e == EACCES || e == EPERM || e == EROFS || e == EEXIST;
        fail(folder_fault ? FileFault::Kind::Refused : FileFault::Kind::Failed,
             "cannot write in the folder " + folder.string() + ": " + error_text(e));
        return;
    }
    if (S_ISREG(st.st_mode)) {
        kept_mode_ = static_cast<int>(st.st_mode & 07777);
        kept_owner_ = st.st_uid;
        kept_group_ = st.st_gid;
    }
}

WholeFile::~WholeFile() {
    discard();
    if (folder_fd_ >= 0) ::close(folder_fd_);
}

bool WholeFile::write(std::string_view bytes) {
    if (fault_.kind != FileFault::Kind::None) return false;
    if (const int e = write_all_to(fd_, bytes)) {
        fail(FileFault::Kind::Failed,
             "cannot write " + destination_.string() + ": " + error_text(e));
        return false;
    }
    return true;
}

bool WholeFile::commit() {
    if (fault_.kind != FileFault::Kind::None) {
        discard();
        return false;
    }
    if (kept_mode_ >= 0 && ::fchmod(fd_, kept_permissions()) != 0) {
        fail(FileFault::Kind::Failed, "cannot give the new " + destination_.string() +
                                          " the permissions of the old: " + error_text(errno));
        discard();
        return false;
    }
    // A file system may report a full disk only when the data goes out, at the sync or
    // even at the close.
    if (const int e = sync_fd(fd_)) {
        fail(FileFault::Kind::Failed,
             "cannot write " + destination_.string() + ": " + error_text(e));
        discard();
        return false;
    }
    const int closed = ::close(fd_);
    const int close_errno = errno;
    fd_ = -1;
    if (closed != 0 && close_errno != EINTR) {
        fail(FileFault::Kind::Failed,
             "cannot write " + destination_.string() + ": " + error_text(close_errno));
        discard();
        return false;
    }
    // The name may have become something else while the bytes were written.
    struct stat st {};
    if (::fstatat(folder_fd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(st.st_mode)) {
        fail(FileFault::Kind::Refused, refusal(destination_, st.st_mode));
        discard();
        return false;
    }
    if (::renameat(folder_fd_, temp_name_.c_str(), folder_fd_, name_.c_str()) != 0) {
        fail(FileFault::Kind::Failed,
             "cannot put " + destination_.string() + " in place: " + error_text(errno));
        discard();
        return false;
    }
    forget_temporary(slot_);
    slot_ = -1;
    temp_name_.clear();
    if (const int e = sync_fd(folder_fd_)) {
        fail(FileFault::Kind::Unsynced, destination_.string() +
                                            " is in place, but its folder cannot be synced: " +
                                            error_text(e));
        return false;
    }
    return true;
}

mode_t WholeFile::kept_permissions() const {
    // The new file is the writer's own; root (or an owner keeping his own file) gives it
    // back to the old owner and group. The set-ID bits mean "run as this owner": carried
    // to anyone else they would turn a file its owner could change into a set-user-ID
    // file of the writer's, root's above all.
    struct stat now {};
    bool same_owner =
        ::fstat(fd_, &now) == 0 && now.st_uid == kept_owner_ && now.st_gid == kept_group_;
    // fchown clears the set-ID bits; the fchmod after it sets them.
    if (!same_owner) same_owner = ::fchown(fd_, kept_owner_, kept_group_) == 0;
    const auto mode = static_cast<mode_t>(kept_mode_);
    return same_owner ? mode : mode & ~static_cast<mode_t>(S_ISUID | S_ISGID);
}

void WholeFile::fail(FileFault::Kind kind, std::string reason) {
    if (fault_.kind != FileFault::Kind::None) return;
    fault_ = {kind, std::move(reason)};
}

void WholeFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_name_.empty()) ::unlinkat(folder_fd_, temp_name_.c_str(), 0);
    temp_name_.clear();
    forget_temporary(slot_);
    slot_ = -1;
}

}  // namespace q4
