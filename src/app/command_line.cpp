#include "app/command_line.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string_view>

namespace q4 {

namespace {

constexpr std::array<std::string_view, 14> kOptions = {
    "--help",    "-h",        "--version",  "--window",          "--terminal", "--script",
    "--record",  "--printer", "--practice", "--printer-command", "--verbose",  "--book",
    "--student", "--journal"};

bool is_option(const std::string& arg) {
    return std::find(kOptions.begin(), kOptions.end(), arg) != kOptions.end();
}

}  // namespace

std::string usage_text() {
    return "usage: q4 [--window | --terminal] [--printer PATH | --printer-command CMD] "
           "[--record DIR] [--practice] [--verbose] [--book FILE]\n"
           "          [--student NAME] [--journal FILE]\n"
           "       q4 --script FILE [--record DIR] [--printer PATH] [--practice]\n"
           "          [--book FILE] [--student NAME] [--journal FILE]\n"
           "       q4 --help | --version\n"
           "\n"
           "  --window               run in a window (needs a display)\n"
           "  --terminal             run in this terminal, at least 80x25\n"
           "  --script FILE          read the typed lines from FILE, one per line\n"
           "  --record DIR           write every screen seen at a line read into DIR\n"
           "  --printer PATH         append the protocol to PATH (default q4-protocol.txt)\n"
           "  --printer-command CMD  send the protocol to a command such as \"lp\"\n"
           "  --practice             practice: slips named and mended, no completion code\n"
           "  --verbose              show what the window's libraries (SDL, ALSA) say\n"
           "  --book FILE            the variants of the book FILE (default: q-4-book.json\n"
           "                         when it is in this folder, else the built-in ones)\n"
           "  --student NAME         the student's name, printed at the head of the protocol\n"
           "  --journal FILE         keep the run's journal in FILE, to resume it when cut\n"
           "                         off (default q4-journal.txt, q4-practice-journal.txt;\n"
           "                         a --script run keeps none unless given one)\n"
           "  -h, --help             this help\n"
           "  --version              the version of q4\n";
}

std::optional<std::int64_t> source_date_epoch(const char* value) {
    if (!value || !*value) return std::nullopt;
    std::string_view v(value);
    const bool minus = v.front() == '-';
    if (minus || v.front() == '+') v.remove_prefix(1);
    if (v.empty() || v.size() > 18 || v.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t n = 0;
    for (const char c : v) n = n * 10 + (c - '0');
    return minus ? -n : n;
}

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine cl;
    bool frontend_set = false;
    bool printer_set = false;
    std::set<std::string> valued;  // the options with a value given so far
    auto set_frontend = [&](FrontendChoice f, const std::string& flag) {
        if (frontend_set && cl.frontend != f)
            throw std::invalid_argument(flag + " cannot be combined with another front end");
        cl.frontend = f;
        frontend_set = true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option given twice would silently lose one of its values.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw std::invalid_argument(a + " needs a value");
            // The value was forgotten: taken as one, the option would be lost and its
            // name made a folder or a file.
            if (is_option(args[i + 1]))
                throw std::invalid_argument(a + " needs a value (" + args[i + 1] +
                                            " is an option; ./" + args[i + 1] +
                                            " names a file of that name)");
            if (!valued.insert(a).second)
                throw std::invalid_argument(a + " is given more than once");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--window") {
            set_frontend(FrontendChoice::Window, a);
        } else if (a == "--terminal") {
            set_frontend(FrontendChoice::Terminal, a);
        } else if (a == "--script") {
            set_frontend(FrontendChoice::Script, a);
            cl.script = value();
        } else if (a == "--record") {
            cl.record = value();
        } else if (a == "--printer") {
            cl.printer = value();
            printer_set = true;
        } else if (a == "--practice") {
            cl.practice = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--book") {
            cl.book = value();
        } else if (a == "--printer-command") {
            cl.printer_command = value();
        } else if (a == "--student") {
            cl.student = value();
        } else if (a == "--journal") {
            cl.journal = value();
        } else {
            throw std::invalid_argument("unknown argument: " + a);
        }
    }
    if (printer_set && !cl.printer_command.empty())
        throw std::invalid_argument("--printer and --printer-command cannot be combined");
    return cl;
}

}  // namespace q4
