#include "printer/printer_channel.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace q4 {

namespace fs = std::filesystem;

FilePrinter::FilePrinter(fs::path file, int lock_wait_ms)
    : file_(std::move(file)), lock_wait_ms_(lock_wait_ms) {}

int FilePrinter::open() {
    // Opened on first use only, so a run without printing leaves no empty file behind.
    if (out_.is_open()) return 0;
    // Append mode: every write lands at the end as it is then, whoever else writes, and
    // never at a stale offset that would leave a gap of NUL bytes.
    return out_.open(file_, O_WRONLY | O_APPEND | O_CREAT);
}

PrinterState FilePrinter::status() {
    std::error_code ec;
    fs::path dir = file_.parent_path();
    if (dir.empty()) dir = ".";
    if (!fs::is_directory(dir, ec)) return PrinterState::NotConnected;
    return open() == 0 ? PrinterState::Ready : PrinterState::NotOnLine;
}

int FilePrinter::cut_half_block() {
    const off_t end = out_.size();
    if (end < 0) return errno;
    cut_due_ = false;
    if (end != half_end_) {
        // Another writer has added to the file since (one that ignores the lock): cutting
        // now would take its bytes too, and a cut past the end would pad with NULs.
        half_left_ = true;
        return 0;
    }
    if (const int e = out_.truncate(half_start_)) {
        cut_due_ = true;
        return e;
    }
    return 0;
}

int FilePrinter::follow_name() {
    const int e = out_.named_by(file_);
    if (e != ESTALE) return e == 0 ? 0 : kNameTakenAway;
    // Another file has the name now: an editor that saved by renaming, or a tool that
    // rotates logs. The protocol goes where its name leads, as the reader finds it; a
    // half block of the old file is cut off first if it can be.
    if (cut_due_ && out_.lock(lock_wait_ms_) != EWOULDBLOCK) cut_half_block();
    half_left_ = half_left_ || cut_due_;
    cut_due_ = false;
    out_.close();
    return open();
}

void FilePrinter::begin_block() {
    block_start_ = -1;
    if ((fault_ = open()) != 0) return;
    if (!out_.regular()) return;
    // The name taken away with no file in its place: the blocks written to the open file
    // would reach nobody, and a file made anew would start in the middle of the run and
    // read as a whole protocol. The student is told, and may put the file back.
    if ((fault_ = follow_name()) != 0) return;
    if (const int e = out_.lock(lock_wait_ms_); e == EWOULDBLOCK) {
        fault_ = e;
        return;
    }  // a file system without locks is written all the same
    // The half block of the attempt before may still stand at the end of the file.
    if (cut_due_ && (fault_ = cut_half_block()) != 0) return;
    block_start_ = out_.seek_end();
    if (block_start_ < 0) fault_ = errno;  // without it a failed block could not be cut off
}

void FilePrinter::write(std::string_view utf8) {
    if (fault_ == 0) fault_ = open();
    if (fault_ == 0) fault_ = out_.write_all(utf8);
}

void FilePrinter::flush() {
    if (fault_ == 0 && out_.is_open()) fault_ = out_.sync();
    if (fault_ != 0) return;  // the lock is kept for the cut
    block_start_ = -1;
    out_.unlock();
}

void FilePrinter::cut_block() {
    if (block_start_ >= 0) {
        // The offset stands where this run's last write ended: the lock kept everyone
        // else out since the block began.
        half_start_ = block_start_;
        half_end_ = out_.offset();
        cut_due_ = half_end_ < 0 || half_end_ > half_start_;
        if (half_end_ < 0) half_end_ = -1;  // the end is unknown: nothing will be cut
        block_start_ = -1;
        if (cut_due_) cut_half_block();
    }
    out_.unlock();
}

std::string FilePrinter::finish() {
    std::string message;
    if (cut_due_ && out_.lock(lock_wait_ms_) != EWOULDBLOCK) cut_half_block();
    if (cut_due_ || half_left_)
        message = "q4: the protocol " + file_.string() +
                  " holds part of a block that could not be cut off again\n";
    if (const int e = out_.close())
        message += "q4: the protocol " + file_.string() +
                   " could not be closed: " + std::generic_category().message(e) + "\n";
    if (!message.empty()) message.pop_back();
    return message;
}

std::optional<std::string> FilePrinter::read_back(std::int64_t offset, std::size_t size) {
    if (offset < 0) return std::nullopt;
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::string bytes(size, '\0');
    std::size_t got = 0;
    bool failed = false;
    while (got < size) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size - got,
                                  static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

}  // namespace q4
