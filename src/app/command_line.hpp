#pragma once
#include <optional>
#include <string>
#include <vector>

namespace q4 {

enum class FrontendChoice { Automatic, Window, Terminal, Script };

struct CommandLine {
    FrontendChoice frontend = FrontendChoice::Automatic;
    std::string script;
    std::string record;
    std::string printer = "q4-protocol.txt";
    std::string printer_command;
    bool help = false;
    bool version = false;
    bool practice = false;  // --practice: slips named and mended, no completion code
    bool verbose = false;   // --verbose: the window's libraries' own messages on stderr
    std::string book;       // --book FILE; empty: q-4-book.json when present
};

// Throws std::invalid_argument with a message for the student on a bad command line: an
// unknown argument, an option without its value (one of q4's options standing where the
// value should be counts as none), an option with a value given twice, two front ends,
// --printer with --printer-command.
CommandLine parse_command_line(const std::vector<std::string>& args);
std::string usage_text();

}  // namespace q4
