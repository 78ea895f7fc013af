#include "teacher/verify_command.hpp"

#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

#include "group/group_file.hpp"
#include "mainflow/book_file.hpp"
#include "teacher/protocol_check.hpp"
#include "teacher/shown_text.hpp"

namespace q4 {

namespace {

std::string run_title(const ProtocolFile& f, const ProtocolRun& r) {
    std::string t = shown_text(f.path.string()) + ":" + std::to_string(r.line) + ": variant " +
                    std::to_string(r.variant);
    if (!r.started_text.empty()) t += ", " + r.started_text;
    if (!r.student.empty()) t += ", " + shown_text(r.student);
    if (r.practice) t += ", practice";
    return t;
}

}  // namespace

int verify_files(const std::vector<ProtocolFile>& files, const GroupFileContent* groups,
                 std::ostream& out, const VariantBook& book) {
    // Where each run's text stands, to flag a run that stands in another file too (both
    // copies: which one is the original cannot be told).
    std::unordered_map<std::string_view, std::vector<std::pair<std::size_t, int>>> places;
    for (std::size_t i = 0; i < files.size(); ++i)
        for (const ProtocolRun& r : files[i].runs) places[r.text].emplace_back(i, r.line);
    bool all = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ProtocolFile& f = files[i];
        bool one = false;
        if (!f.problem.empty()) out << shown_text(f.path.string()) << ": " << f.problem << "\n";
        for (const ProtocolRun& r : f.runs) {
            RunVerdict v = check_run(r, groups, book);
            for (const auto& [file, line] : places[r.text])
                if (file != i) {
                    v.verified = false;
                    v.reasons.push_back("identical to the run at " +
                                        shown_text(files[file].path.string()) + ":" +
                                        std::to_string(line));
                }
            out << run_title(f, r) << (v.verified ? ": verified\n" : ": NOT verified\n");
            for (const std::string& why : v.reasons) out << "  " << why << "\n";
            one = one || v.verified;
        }
        all = all && one;
    }
    return all ? 0 : 1;
}

int verify_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> paths;
    std::string groupfile;
    std::string book_file;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--groupfile") {
            if (i + 1 >= args.size() || !groupfile.empty()) {
                err << "q4-teacher verify: --groupfile needs one file\n";
                return 2;
            }
            groupfile = args[++i];
        } else if (options && a == "--book") {
            if (i + 1 >= args.size() || !book_file.empty()) {
                err << "q4-teacher verify: --book needs one file\n";
                return 2;
            }
            book_file = args[++i];
        } else if (options && a.starts_with("-") && a != "-") {
            err << "q4-teacher verify: unknown option " << shown_text(a) << "\n";
            return 2;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty()) {
        err << "q4-teacher verify: at least one protocol file is needed\n";
        return 2;
    }
    GroupFileContent groups;
    if (!groupfile.empty()) {
        const GroupFileBytes bytes = read_group_file_bytes(groupfile);
        if (bytes.fault == GroupFileBytes::Fault::None) groups = parse_group_file(bytes.bytes);
        if (!groups.found) {
            err << "q4-teacher verify: " << shown_text(groupfile) << ": not a usable group file"
                << (bytes.fault != GroupFileBytes::Fault::None && bytes.error
                        ? std::string(": ") + std::strerror(bytes.error)
                        : groups.fault.empty() ? std::string() : ": " + groups.fault)
                << "\n";
            return 2;
        }
    }
    std::shared_ptr<const VariantBook> book;
    if (!book_file.empty()) {
        try {
            // Certified as q4 certifies it: verify judges nothing on a book q4 would refuse.
            book = load_book_file(book_file, true);
        } catch (const BookError& e) {
            err << "q4-teacher verify: the book " << shown_text(book_file)
                << " cannot be used: " << e.what() << "\n";
            return 2;
        }
    }
    std::vector<ProtocolFile> files;
    files.reserve(paths.size());
    for (const std::string& p : paths) files.push_back(read_protocol(p));
    return verify_files(files, groupfile.empty() ? nullptr : &groups, out,
                        book ? *book : built_in_book());
}

}  // namespace q4
