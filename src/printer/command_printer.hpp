#pragma once
// The protocol sent to a printing command such as "lp": the command is started without a
// shell (its words split on blanks, no quoting, no expansion) and reads the protocol on
// its standard input. One command run takes the whole protocol of the run; it sees the
// end of its input when the printer is destroyed.

#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/printer_port.hpp"

namespace q4 {

std::vector<std::string> split_command(const std::string& command);

class CommandPrinter : public PrinterPort {
public:
    explicit CommandPrinter(const std::string& command);
    ~CommandPrinter() override;
    CommandPrinter(const CommandPrinter&) = delete;
    CommandPrinter& operator=(const CommandPrinter&) = delete;

    // Ready while the command runs or can be started; not connected when it cannot be
    // started (not found, not executable, no words at all).
    int status() override;
    void write(std::string_view utf8) override;
    void flush() override {}

private:
    bool running();
    bool start();
    void stop();

    std::vector<std::string> argv_;
    pid_t pid_ = -1;
    int fd_ = -1;
};

}  // namespace q4
