#include "printer/printer_channel.hpp"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

namespace q4 {

namespace fs = std::filesystem;

FilePrinter::FilePrinter(fs::path file) : file_(std::move(file)) {}

int FilePrinter::open() {
    // Opened on first use only, so a run without printing leaves no empty file behind.
    if (out_.is_open()) return 0;
    return out_.open(file_, O_WRONLY | O_APPEND | O_CREAT);
}

int FilePrinter::status() {
    std::error_code ec;
    fs::path dir = file_.parent_path();
    if (dir.empty()) dir = ".";
    if (!fs::is_directory(dir, ec)) return -1;
    return open() == 0 ? 1 : 0;
}

void FilePrinter::begin_block() {
    if ((fault_ = open()) != 0) return;
    if (cut_due_) {
        // The half block of the attempt before still stands at the end of the file.
        if ((fault_ = out_.truncate(block_start_)) != 0) return;
        cut_due_ = false;
    }
    block_start_ = -1;
    if (!out_.regular()) return;
    block_start_ = out_.size();
    if (block_start_ < 0) fault_ = errno;  // without it a failed block could not be cut off
}

void FilePrinter::write(std::string_view utf8) {
    if (fault_ == 0) fault_ = open();
    if (fault_ == 0) fault_ = out_.write_all(utf8);
}

void FilePrinter::flush() {
    if (fault_ == 0 && out_.is_open()) fault_ = out_.sync();
}

void FilePrinter::cut_block() {
    if (block_start_ >= 0) cut_due_ = out_.truncate(block_start_) != 0;
}

std::string FilePrinter::finish() {
    std::string message;
    if (cut_due_ && out_.truncate(block_start_) != 0)
        message = "q4: the protocol " + file_.string() +
                  " ends in part of a block that could not be cut off again\n";
    if (const int e = out_.close())
        message += "q4: the protocol " + file_.string() +
                   " could not be closed: " + std::generic_category().message(e) + "\n";
    if (!message.empty()) message.pop_back();
    return message;
}

}  // namespace q4
