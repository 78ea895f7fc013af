/*
 * Builds the class report from the command line down to the finished files. read_request sorts the
 * arguments into a Request; the group file and the fonts are settled next, so that a fault in
 * either ends the command before a protocol is read or a target touched. The protocols then become
 * one ClassReport, from which the PDF, the CSV and the JSON are all made, so the three agree. The
 * first write that fails sets the status, and the later ones are still tried.
 */
#include "teacher/report/report_command.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/whole_file.hpp"
#include "teacher/report/report_input.hpp"
#include "teacher/report/report_pages.hpp"
#include "teacher/report/report_tables.hpp"
#include "teacher/shown_text.hpp"

namespace q4 {

namespace {

int refuse(std::ostream& err, const std::string& why) {
    err << "q4-teacher report: " << why << "; nothing written\n";
    return 2;
}

struct Request {
    std::vector<std::string> inputs;
    std::optional<std::string> out, csv, json, groupfile;
};

// Gives the reason the arguments are refused, or nothing when r is complete. After "--" every
// argument is an input, even one that starts with a dash; a lone "-" is an input anywhere.
std::optional<std::string> read_request(CommandArgs args, Request& r) {
    bool options_end = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!options_end && a == "--") {
            options_end = true;
            continue;
        }
        std::optional<std::string>* slot = nullptr;
        if (!options_end) {
            if (a == "--out") slot = &r.out;
            if (a == "--csv") slot = &r.csv;
            if (a == "--json") slot = &r.json;
            if (a == "--groupfile") slot = &r.groupfile;
        }
        if (slot) {
            // The value is taken unseen: in "--out --csv x.csv" the PDF target becomes "--csv",
            // and "x.csv" is an input.
            if (i + 1 >= args.size()) return a + " needs a value";
            if (*slot) return a + " is given twice";
            *slot = args[++i];
        } else if (!options_end && a.size() > 1 && a[0] == '-') {
            return "unknown option " + shown_text(a);
        } else {
            r.inputs.push_back(a);
        }
    }
    if (r.inputs.empty()) return "name the protocols: files or folders";
    if (!r.out) return "--out FILE.pdf is needed";
    std::string ext = std::filesystem::path(*r.out).extension().string();
    // tolower is undefined for a negative char, which a byte of a non-ASCII name can be, hence the
    // cast. "class.PDF" passes.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".pdf") return "the report " + shown_text(*r.out) + " must end in .pdf";
    return std::nullopt;
}

// 0 when written, else the status for the command.
int write_text_file(const std::string& path, const std::string& text, std::ostream& err) {
    WholeFile file(path);
    file.write(text);
    if (file.commit()) return 0;
    // An Unsynced fault does not say "not written", yet it still gives status 1 below.
    err << "q4-teacher report: " << file.fault().reason
        << (file.fault().kind == FileFault::Kind::Unsynced ? "\n" : "; not written\n");
    return file.fault().kind == FileFault::Kind::Refused ? kTargetRefused : 1;
}

}  // namespace

int report_command(CommandArgs args, std::ostream& out, std::ostream& err) {
    Request r;
    if (const std::optional<std::string> why = read_request(args, r)) return refuse(err, *why);
    std::optional<GroupFileContent> groups;
    if (r.groupfile) {
        groups = load_group_file(*r.groupfile);
        if (!groups->found)
            return refuse(err, "the group file " + shown_text(*r.groupfile) + " cannot be used: " + groups->fault);
    }
    const FontLookup font = find_sheet_fonts();
    if (!font.fonts) {
        err << "q4-teacher report: no font with the Cyrillic letters: " << font.fault << "; install the font \""
            << kSheetFamily << "\" (Debian: fonts-dejavu-core); nothing written\n";
        return 1;
    }

    // groups stays empty without --groupfile, and the null pointer then carries that down to
    // check_run.
    ReportInput input = read_report_input(r.inputs, groups ? &*groups : nullptr);
    // The unread files are named here because the next step moves the list into the report.
    for (const UnreadFile& u : input.unread)
        err << "q4-teacher report: " << shown_text(u.path) << (u.read_in_part ? " read in part: " : " left out: ")
            << u.reason << "\n";
    const ClassReport report = class_report(input.files, std::move(input.unread));

    // Filled in while the PDF is drawn, so it is printed only after a write that succeeded.
    int pages = 0;
    const WriteOutcome w = write_report_pdf(*r.out, report, *font.fonts, &pages);
    int status = 0;
    if (w.ok) {
        out << "wrote " << *r.out << ": " << pages << (pages == 1 ? " page, " : " pages, ") << report.students.size()
            << (report.students.size() == 1 ? " student\n" : " students\n");
    } else {
        err << "q4-teacher report: " << w.fault << (w.in_place ? "\n" : "; not written\n");
        status = w.bad_target ? kTargetRefused : 1;
    }
    // Each file is its own: one that cannot be written keeps none of the others from it.
    for (const auto& [path, text] : {std::pair{r.csv, &gradebook_csv}, std::pair{r.json, &report_json}}) {
        if (!path) continue;
        // A later failure does not replace an earlier one: with the PDF target refused and the CSV
        // failing with 1, the command ends with kTargetRefused.
        const int s = write_text_file(*path, text(report), err);
        if (s == 0)
            out << "wrote " << *path << "\n";
        else if (status == 0)
            status = s;
    }
    return status;
}

}  // namespace q4
