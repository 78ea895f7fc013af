#pragma once
// The protocol file: appended to, one protocol line per line; every write reaches the
// file at once and in one system call, so a killed run leaves only whole blocks.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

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

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    bool open();

    std::filesystem::path file_;
    std::unique_ptr<std::FILE, Closer> out_;
};

}  // namespace q4
