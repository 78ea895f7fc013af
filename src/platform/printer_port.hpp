#pragma once
// Where the protocol goes: a file or a printer command behind the same small interface
// that the parallel port used to offer.

#include <string_view>

namespace q4 {

// Where the printed protocol ends up: on a printer or in a file (the desktop), or in the
// web page, from which the student saves it; the dialogue tells him which.
enum class ProtocolPlace { Printer, Page };

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // -1 not connected, 0 not on line, 1 ready.
    virtual int status() = 0;
    virtual void write(std::string_view utf8) = 0;
    // Called after every block of lines, so that a killed run loses no printed line.
    virtual void flush() = 0;
    virtual ProtocolPlace place() const { return ProtocolPlace::Printer; }
};

}  // namespace q4
