#pragma once
// A file written straight through its descriptor, every write checked: a full disk or a
// failing device shows as the errno of the write that met it, never as a file that is
// silently shorter than it should be. Used for the protocol and the recording.

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace q4 {

// All of bytes written to descriptor fd, or the errno of the write that failed (EIO for
// one that took nothing, which would otherwise be tried for ever); interrupted writes are
// tried again. What got through before a failure stays written.
int write_all_to(int fd, std::string_view bytes);

class CheckedFile {
public:
    CheckedFile() = default;
    ~CheckedFile();
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    // flags as for open(2) (close-on-exec is added), the file created with mode 0666 less
    // the umask. 0, or the errno why it cannot be opened; an open file is closed first.
    // The open itself never waits: a FIFO without a reader fails at once with ENXIO. The
    // writes afterwards wait as the file or device makes them wait, unless flags hold
    // O_NONBLOCK.
    int open(const std::filesystem::path& file, int flags);
    bool is_open() const { return fd_ >= 0; }
    // The descriptor itself, to be read through (-1 when not open); it stays this file's.
    int descriptor() const { return fd_; }

    // All of bytes, or the errno of the write that failed; what got through before it
    // stays in the file. A FIFO whose reader has gone fails with EPIPE (no SIGPIPE).
    int write_all(std::string_view bytes);
    // The size of the file now; -1 when it cannot be told.
    off_t size() const;
    // Regular files only: a device or a pipe has nothing to cut, sync or lock.
    bool regular() const { return regular_; }

    // 0 when `file` names the open file (the same device and inode); ESTALE when it
    // names another file; otherwise the errno of looking it up (ENOENT: no file by that
    // name, the open one was removed or renamed away).
    int named_by(const std::filesystem::path& file) const;

    // The advisory lock (flock) that every writer of a shared file holds while it writes:
    // 0 once held; EWOULDBLOCK when another holder keeps it longer than wait_ms; another
    // errno when the file system has no such locks. Kept until unlock or close.
    int lock(int wait_ms);
    void unlock();
    // Sets the offset to the end of the file and returns it (-1 with errno on failure).
    // In append mode every write leaves the offset at the end of what it wrote, so the
    // offset tells where this writer's last bytes end.
    off_t seek_end();
    off_t offset() const;
    // Cuts a regular file back to size bytes; 0 or the errno.
    int truncate(off_t size);
    // Waits until a regular file is on the disk, so that an error the file system reports
    // only later is seen now; 0 or the errno.
    int sync();
    // 0, or the errno of the last error the file system reports on closing.
    int close();

private:
    int fd_ = -1;
    bool regular_ = false;
    bool locked_ = false;
};

// Writes a whole file, created or emptied first; 0 or the errno of what failed.
int write_whole_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace q4
