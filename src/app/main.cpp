#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/frontend_choice.hpp"
#include "app/printer_choice.hpp"
#include "data/run.hpp"
#include "mainflow/main_flow.hpp"
#include "platform/console.hpp"
#include "platform/program_exit.hpp"
#include "platform/recorder.hpp"

namespace {

int run_program(const q4::CommandLine& cl) {
    // The record folder first: a folder that cannot be made is reported before the
    // terminal is taken over.
    std::optional<q4::Recorder> recorder;
    if (!cl.record.empty()) recorder.emplace(cl.record);
    std::unique_ptr<q4::PrinterPort> printer = q4::make_printer(cl);
    std::unique_ptr<q4::Frontend> frontend;
    try {
        frontend = q4::make_frontend(cl);
    } catch (const q4::FrontendUnavailable& e) {
        std::cerr << "q4: " << e.what() << "\n";
        if (recorder) recorder->end(101);
        return 101;
    }

    q4::Console console(*frontend, recorder ? &*recorder : nullptr);
    q4::Run run(console, *printer);
    int status = 0;
    std::string message;
    try {
        q4::run_main_flow(run);
    } catch (const q4::ProgramExit& e) {
        status = e.status;
        message = e.message;
    } catch (const std::exception& e) {
        // A fault of the program itself: the screen, the terminal, the protocol and the
        // recording are still closed properly before it is reported.
        status = 70;
        message = std::string("q4: internal error: ") + e.what();
    }
    q4::reset_screen(console);
    printer->flush();
    if (recorder) recorder->end(status);
    frontend.reset();  // restores the terminal before anything is written to it
    if (!message.empty()) std::cerr << message << "\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    q4::CommandLine cl;
    try {
        cl = q4::parse_command_line(args);
    } catch (const std::invalid_argument& e) {
        std::cerr << "q4: " << e.what() << "\n" << q4::usage_text();
        return 2;
    }
    if (cl.help) {
        std::cout << q4::usage_text();
        return 0;
    }
    if (cl.version) {
        std::cout << "q4 " << Q4_VERSION << "\n";
        return 0;
    }
    try {
        return run_program(cl);
    } catch (const std::exception& e) {
        std::cerr << "q4: " << e.what() << "\n";
        return 70;
    }
}
