#include "teacher/command_help.hpp"

#include <algorithm>
#include <array>

#include "teacher/command_table.hpp"

namespace q4 {

namespace {

struct CommandText {
    std::string_view name;
    std::string_view summary;    // one line: what the command gives
    std::string_view arguments;  // one line per argument, aligned
};

// The texts sit apart from the dispatch table so that a command added there needs no
// help to work; it is then listed with its usage alone.
constexpr std::array kTexts{
    CommandText{"variants", "the variant book as JSON",
                "  --json         one JSON object holding the 30 variants (the only form)\n"},
    CommandText{"answers", "RE (case E), RF (case F) and which one-sided constraint works",
                "  --variant N    only variant N, 1..30 (without it: every variant)\n"
                "  --book FILE    the variants of a book file made by book (also with --variant)\n"},
    CommandText{"groupfile", "writes the group file that q4 reads as q-4.dat from its folder",
                "  --key1 A       the first key of the completion codes, -32768..32767\n"
                "  --key2 B       the second key of the completion codes, -32768..32767\n"
                "  --out q-4.dat  the file to write, whole or not at all (q4 reads it as q-4.dat)\n"
                "  GROUP...       1 to 30 different group names, each at most 10 bytes of UTF-8\n"
                "                 in characters that q4 can show\n"
                "  --             ends the options: the names after it may begin with --\n"},
    CommandText{"codes", "the completion code of every group and variant of a group file",
                "  --book FILE    the codes of that book's variants (its digest is in each code)\n"
                "  q-4.dat        a group file (made by groupfile, or for the DOS program)\n"},
    CommandText{"sheet", "the assignment sheets: the task and the construction to scale on A4",
                "  --variant N    the sheet of variant N, 1..30\n"
                "  --all          the book of all 30 variants (PDF only)\n"
                "  --out FILE     the file to write; .pdf, .svg or .png gives the format\n"
                "  --answers      after each sheet a page with the answers (PDF only)\n"
                "  --dpi D        the resolution of a PNG, 30..600 (default 150)\n"
                "  --book FILE    the variants of a book file made by book\n"},
    CommandText{"book", "a new book of certified variants, the same for the same seed",
                "  --seed N       the seed, a whole number 0..2^53-1\n"
                "  --count C      how many variants, 1..30 (default 30; q4 needs 30)\n"
                "  --out FILE     the book file to write, whole or not at all; q4 reads it\n"
                "                 with --book FILE, or as q-4-book.json beside q-4.dat\n"},
    CommandText{"verify", "re-checks handed-in protocols from the variant book, run by run",
                "  PROTOCOL...    protocol files of q4, each holding one or more runs\n"
                "  --groupfile F  the group file the codes were made with: codes are checked\n"
                "  --book FILE    the variant book file the runs were made with\n"
                "  --             ends the options: the files after it may begin with -\n"},
    CommandText{"report", "the class report from protocols: PDF charts, gradebook CSV, JSON",
                "  FILES-OR-FOLDER...  protocol files, or folders of them (read by name)\n"
                "  --out FILE.pdf      the report: the class in figures, a row per student\n"
                "  --csv FILE          the gradebook: id, variant, group, completed, verified,\n"
                "                      attempts, date; a row per student\n"
                "  --json FILE         every figure of the report as JSON\n"
                "  --groupfile FILE    the group file, to check the completion codes\n"
                "  --                  ends the options: the names after it may begin with -\n"},
};

constexpr std::string_view kHelpLine = "  -h, --help     this help\n";

const CommandText* text_of(std::string_view name) {
    const auto it = std::find_if(kTexts.begin(), kTexts.end(),
                                 [&](const CommandText& t) { return t.name == name; });
    return it == kTexts.end() ? nullptr : &*it;
}

}  // namespace

std::string teacher_help() {
    std::string text = teacher_usage() + "\ncommands:\n";
    for (const TeacherCommand& c : teacher_commands()) {
        std::string line = "  " + std::string(c.name);
        if (const CommandText* t = text_of(c.name)) {
            line.resize(std::max<std::size_t>(line.size() + 2, 13), ' ');
            line += t->summary;
        }
        text += line + "\n";
    }
    text += "\noptions:\n"
            "  -h, --help     this help; after a command, the command's own\n"
            "  --version      the version of q4-teacher\n";
    return text;
}

std::string command_help(std::string_view name) {
    for (const TeacherCommand& c : teacher_commands()) {
        if (c.name != name) continue;
        std::string text = "usage: q4-teacher " + std::string(c.name) + " " + std::string(c.usage) + "\n";
        if (const CommandText* t = text_of(name))
            text += std::string(t->summary) + "\n\n" + std::string(t->arguments);
        else
            text += "\n";
        return text + std::string(kHelpLine);
    }
    return {};
}

bool asks_for_help(CommandArgs args) {
    for (const std::string& a : args) {
        if (a == "--") return false;
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

}  // namespace q4
