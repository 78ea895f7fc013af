#pragma once
// The protocol file: appended to, one protocol line per line, each block written straight
// to the file and synced. A block that does not get through whole is cut off again, so
// that no block stands in the file twice or in half.

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/checked_file.hpp"
#include "platform/printer_port.hpp"

namespace q4 {

class FilePrinter : public PrinterPort {
public:
    explicit FilePrinter(std::filesystem::path file);
    // A missing folder reads as not connected, a file that cannot be opened for writing
    // as not on line, otherwise ready.
    int status() override;
    void write(std::string_view utf8) override;
    void flush() override;

    void begin_block() override;
    int fault() const override { return fault_; }
    // Truncates the file back to where the block began (a device such as /dev/full has
    // nothing to cut).
    void cut_block() override;
    // Closes the file; names a block that could not be cut off or an error on closing.
    std::string finish() override;

private:
    int open();

    std::filesystem::path file_;
    CheckedFile out_;
    off_t block_start_ = -1;  // -1: nothing of this block to take back
    bool cut_due_ = false;    // a cut that failed, to be tried again before the next block
    int fault_ = 0;
};

}  // namespace q4
