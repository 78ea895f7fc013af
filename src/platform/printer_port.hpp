#pragma once
// Where the protocol goes: a file or a printer command behind the same small interface
// that the parallel port used to offer, with the checks a block of the protocol needs to
// reach it whole or be written again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace q4 {

// Where the printed protocol ends up: on a printer or in a file (the desktop), or in the
// web page, from which the student saves it; the dialogue tells him which.
enum class ProtocolPlace { Printer, Page };

// The readiness of the printer, as the dialogue tells it to the student.
enum class PrinterState { NotConnected, NotOnLine, Ready };

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    virtual PrinterState status() = 0;
    virtual void write(std::string_view utf8) = 0;
    // Called after every block of lines, so that a killed run loses no printed line.
    virtual void flush() = 0;

    // One block is written between begin_block and the check of fault(); it ends with a
    // flush that went through, or after a fault with cut_block. A channel that others
    // may write to at the same time keeps them out from begin_block to that end.
    // begin_block marks where the block starts and forgets the fault of the block before.
    virtual void begin_block() {}
    // 0 while begin_block, every write and the flush of the block went through; otherwise
    // the errno of the first that failed.
    virtual int fault() const { return 0; }
    // After a fault: takes back whatever part of the block got through, so that the block
    // can be written again whole. When it cannot, the next begin_block tries again and
    // fails with the reason.
    virtual void cut_block() {}

    // Once, when the run is over: the last check of everything the channel was given.
    // Empty, or a message for standard error that names what may not have been printed.
    virtual std::string finish() {
        flush();
        return {};
    }

    virtual ProtocolPlace place() const { return ProtocolPlace::Printer; }

    // A channel whose protocol can be read back (a file): between begin_block and the
    // block's end, where in it the block starts; -1 for any other channel.
    virtual std::int64_t block_offset() const { return -1; }
    // The dialogue is over: what the run's ending prints from here asks the student
    // nothing and is no part of the run a journal replays. run_can_go_on: the run did not
    // end by its verdict, and may be resumed.
    virtual void dialogue_over(bool /*run_can_go_on*/) {}
    // Up to size bytes of the protocol from offset on, fewer where it ends; empty when the
    // channel cannot be read back or the read fails.
    virtual std::optional<std::string> read_back(std::int64_t /*offset*/, std::size_t /*size*/) {
        return std::nullopt;
    }
};

// One block through the port, whole or not at all: begin_block, the write and the flush,
// and after a fault cut_block. 0, or the fault (the errno of the first that failed).
inline int write_whole_block(PrinterPort& port, std::string_view block) {
    port.begin_block();
    if (port.fault() == 0) port.write(block);
    if (port.fault() == 0) port.flush();
    const int fault = port.fault();
    if (fault != 0) port.cut_block();
    return fault;
}

}  // namespace q4
