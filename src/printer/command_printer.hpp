#pragma once
// The protocol sent to a printing command such as "lp": the command is started without a
// shell (its words split on blanks, no quoting, no expansion) and reads the protocol on
// its standard input. One command run takes the whole protocol of the run; it sees the
// end of its input when the printer is finished or destroyed.
//
// A command that ends (or closes its input) before that has lost what it was given, as a
// print job that never went out: the block being written is a fault, and the next run of
// the command is given the whole protocol again from its start before the block.

#include <sys/types.h>

#include <string>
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
    // Waits (a few seconds at most) until the command has read the block, so that a
    // command that dies on it is seen at this block.
    void flush() override;

    void begin_block() override;
    int fault() const override { return fault_; }
    // A run that got part of the block is stopped before it can print it.
    void cut_block() override;
    // Ends the command's input and waits for it; names the blocks that may not have been
    // printed when it ended early, failed or was killed.
    std::string finish() override;

private:
    bool alive();
    bool start();
    // Ends the current run (stop_it: killed first); returns its wait status.
    int drop_run(bool stop_it);
    bool taken();
    int send(std::string_view bytes);
    std::string lost_blocks(const std::string& why) const;

    std::vector<std::string> argv_;
    pid_t pid_ = -1;
    int fd_ = -1;
    bool fed_ = false;  // the current run has been sent something
    // What the current run has been given, or is owed after a run that ended early, and
    // where each block of it begins.
    std::string given_;
    std::vector<std::size_t> starts_;
    bool owed_ = false;
    bool told_ = false;  // the student has seen the fault of the run that ended early
    int fault_ = 0;
};

}  // namespace q4
