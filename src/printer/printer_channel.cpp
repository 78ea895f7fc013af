#include "printer/printer_channel.hpp"

#include <system_error>

namespace q4 {

namespace fs = std::filesystem;

FilePrinter::FilePrinter(fs::path file) : file_(std::move(file)) {}

bool FilePrinter::open() {
    // Opened on first use only, so a run without printing leaves no empty file behind.
    if (!out_) {
        out_.reset(std::fopen(file_.string().c_str(), "ab"));
        // Unbuffered: each write (a whole block) is one system call that a kill cannot
        // cut in two, where a buffer could reach the file in pieces.
        if (out_) std::setvbuf(out_.get(), nullptr, _IONBF, 0);
    }
    return out_ != nullptr;
}

int FilePrinter::status() {
    std::error_code ec;
    fs::path dir = file_.parent_path();
    if (dir.empty()) dir = ".";
    if (!fs::is_directory(dir, ec)) return -1;
    return open() ? 1 : 0;
}

void FilePrinter::write(std::string_view utf8) {
    if (open()) std::fwrite(utf8.data(), 1, utf8.size(), out_.get());
}

void FilePrinter::flush() {
    if (out_) std::fflush(out_.get());
}

}  // namespace q4
