#pragma once
// A run on the watching script front end, with a printer that takes nothing, for the
// tests of the screens that read lines.

#include <string>
#include <vector>

#include "data/run.hpp"
#include "platform/console.hpp"
#include "platform/printer_port.hpp"
#include "watching_frontend.hpp"

namespace q4::test {

class NoPrinter : public PrinterPort {
public:
    PrinterState status() override { return PrinterState::Ready; }
    void write(std::string_view) override {}
    void flush() override {}
};

struct GraphicsRun {
    explicit GraphicsRun(std::vector<std::string> lines)
        : frontend(std::move(lines)), console(frontend, nullptr), run(console, printer) {}

    WatchingFrontend frontend;
    Console console;
    NoPrinter printer;
    Run run;
};

}  // namespace q4::test
