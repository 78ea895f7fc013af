#pragma once
// The protocol kept in the page: what the dialogue prints is handed to the page after
// every block, and the page offers it as a text file to save or to print through the
// browser, at any moment and at the end. Always ready: there is no device to switch on.

#include <string>

#include "platform/printer_port.hpp"

namespace q4 {

class WebPrinter : public PrinterPort {
public:
    PrinterState status() override { return PrinterState::Ready; }
    void write(std::string_view utf8) override { pending_ += utf8; }
    // Hands the lines written since the last flush to the page.
    void flush() override;
    ProtocolPlace place() const override { return ProtocolPlace::Page; }

private:
    std::string pending_;
};

}  // namespace q4
