#pragma once
// The protocol file: appended to, one protocol line per line, each block written straight
// to the file and synced. A block that does not get through whole is cut off again, so
// that no block stands in the file twice or in half.
//
// Several runs may share one protocol file. Each holds the file's advisory lock from the
// start of a block until it is whole or cut off again, so their blocks never interleave,
// and a cut only ever removes this run's own bytes: it is made only while the file still
// ends where this run's half block ended.

#include <sys/types.h>

#include <cerrno>

#include <filesystem>
#include <string>

#include "platform/checked_file.hpp"
#include "platform/printer_port.hpp"

namespace q4 {

class FilePrinter : public PrinterPort {
public:
    // lock_wait_ms: how long a block waits for another run that is writing its own block
    // to the same file before it fails with EWOULDBLOCK.
    explicit FilePrinter(std::filesystem::path file, int lock_wait_ms = kLockWaitMs);
    // A missing folder reads as not connected, a file that cannot be opened for writing
    // (a FIFO without a reader too) as not on line, otherwise ready.
    PrinterState status() override;
    void write(std::string_view utf8) override;
    // Syncs the file; a block that got through lets other runs have the file again.
    void flush() override;

    // Fails with kNameTakenAway when the file was removed or renamed away and nothing has
    // its name; follows the name to a file that took its place.
    void begin_block() override;
    int fault() const override { return fault_; }
    // Truncates the file back to where the block began (a device such as /dev/full has
    // nothing to cut), and lets other runs have the file again.
    void cut_block() override;
    // Closes the file; names a block that could not be cut off or an error on closing.
    std::string finish() override;

    std::int64_t block_offset() const override { return block_start_; }
    // Read through a descriptor of its own: the protocol is opened for writing only.
    std::optional<std::string> read_back(std::int64_t offset, std::size_t size) override;

    // A block takes milliseconds; a run that holds the lock this long is stuck, and the
    // student is better told than left waiting.
    static constexpr int kLockWaitMs = 10000;
    // The fault of a block whose file no name leads to any more.
    static constexpr int kNameTakenAway = ENOENT;

private:
    int open();
    // Before each block: 0 while the name still leads to the open file, and also after
    // reopening it when the name leads to a new file; kNameTakenAway when no file has the
    // name any more; another errno when the new file cannot be opened.
    int follow_name();
    // Cuts off the half block between half_start_ and half_end_ if nothing stands after it.
    int cut_half_block();

    std::filesystem::path file_;
    int lock_wait_ms_;
    CheckedFile out_;
    off_t block_start_ = -1;  // -1: nothing of this block to take back
    // A half block to be cut off: a cut that failed, tried again before the next block.
    bool cut_due_ = false;
    off_t half_start_ = 0;
    off_t half_end_ = 0;
    bool half_left_ = false;  // another writer wrote after a half block: it stays
    int fault_ = 0;
};

}  // namespace q4
