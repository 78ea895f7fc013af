#pragma once
#include <cstdint>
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
    std::string student;    // --student NAME: the name line of the protocol
    // A script's calendar time, from SOURCE_DATE_EPOCH (seconds since 1970, UTC), so that
    // a script makes the same protocol at every run; unset: the real time.
    std::optional<std::int64_t> fixed_time;
    std::string journal;    // --journal: empty for the default place (none for --script)
};

// The value of SOURCE_DATE_EPOCH as fixed_time takes it: decimal digits alone (a sign
// before them allowed); nullopt for none, an empty one or anything else.
std::optional<std::int64_t> source_date_epoch(const char* value);

// Throws std::invalid_argument with a message for the student on a bad command line: an
// unknown argument, an option without its value (one of q4's options standing where the
// value should be counts as none), an option with a value given twice, two front ends,
// --printer with --printer-command.
CommandLine parse_command_line(const std::vector<std::string>& args);
std::string usage_text();

}  // namespace q4
