#pragma once
// The protocol sent to a printing command such as "lp": the command is started without a
// shell (its words split on blanks, no quoting, no expansion) and reads the protocol on
// its standard input. One command run takes the whole protocol of the run; it sees the
// end of its input when the printer is finished or destroyed.
//
// A command that ends (or closes its input) before that has lost what it was given, as a
// print job that never went out: the block being written is a fault, and the next run of
// the command is given the whole protocol again from its start before the block.
//
// Nothing waits on the command without a bound: a block fails (ETIMEDOUT) when the
// command takes none of it for a few seconds, and at the end the command has a few
// seconds to read the rest and end before it is stopped with everything it started (it
// runs in a process group of its own) and named as failed.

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

    // Why the command's program cannot be started (not found, not executable, no words
    // at all), as a message for standard error; empty when it can be.
    std::string start_problem() const;

    // Ready while the command runs or can be started; not connected when it cannot be
    // started.
    PrinterState status() override;
    void write(std::string_view utf8) override;
    // Waits (a few seconds at most) until the command has read the block, so that a
    // command that dies on it is seen at this block.
    void flush() override;

    void begin_block() override;
    int fault() const override { return fault_; }
    // A run that got part of the block is stopped before it can print it.
    void cut_block() override;
    // Ends the command's input and waits for it (a few seconds at most); names the blocks
    // that may not have been printed when it ended early, failed, was killed or had to be
    // stopped.
    std::string finish() override;

private:
    bool alive();
    bool start();
    // Ends the current run's input and waits a few seconds for it to end; stops it when
    // it does not, or at once with stop_it. Returns its wait status; in_time tells
    // whether it ended by itself in time.
    int drop_run(bool stop_it, bool* in_time = nullptr);
    // Waits up to wait_ms until the command has read all it was sent; the bytes it still
    // has not read, or -1 when it has ended or closed its input.
    long unread(int wait_ms);
    int send(std::string_view bytes);
    std::string command_text() const;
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
