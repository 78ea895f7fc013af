#include <optional>
#include <string>

#include "group/group_file.hpp"
#include "platform/whole_file.hpp"
#include "teacher/command_args.hpp"
#include "teacher/group_commands.hpp"
#include "teacher/group_names.hpp"
#include "teacher/shown_text.hpp"

namespace q4 {

namespace {

// The usage itself follows from the dispatcher, after every status 2 (not after
// kTargetRefused).
int refuse(std::ostream& err, const std::string& why) {
    err << "q4-teacher groupfile: " << why << "; nothing written\n";
    return 2;
}

struct Request {
    std::optional<std::string> key_text[2];
    std::optional<std::string> file;
    std::vector<std::string> names;
};

// The options and names, or the reason they are wrong.
std::optional<std::string> read_request(const std::vector<std::string>& args, Request& r) {
    bool options_end = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!options_end && (a == "--key1" || a == "--key2" || a == "--out")) {
            if (i + 1 >= args.size()) return a + " needs a value";
            std::optional<std::string>& slot =
                a == "--out" ? r.file : r.key_text[a == "--key1" ? 0 : 1];
            // Which of two values was meant cannot be told.
            if (slot) return a + " is given twice";
            slot = args[++i];
        } else if (!options_end && a == "--") {
            options_end = true;
        } else if (!options_end && a.starts_with("--")) {
            return "unknown option " + a;
        } else {
            r.names.push_back(a);
        }
    }
    if (!r.key_text[0] || !r.key_text[1] || !r.file || r.file->empty())
        return std::string("--key1, --key2 and --out are all needed");
    return std::nullopt;
}

}  // namespace

int groupfile_command(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err) {
    Request r;
    if (const auto wrong = read_request(args, r)) return refuse(err, *wrong);
    int keys[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const auto v = convert_group_number(*r.key_text[k]);
        if (!v)
            return refuse(err, "key" + std::to_string(k + 1) + " " + shown_text(*r.key_text[k]) +
                                   " is not an integer in -32768..32767");
        keys[k] = *v;
    }
    if (r.names.empty()) return refuse(err, "no group given (1 to 30 are needed)");
    if (r.names.size() > static_cast<std::size_t>(kMaxGroups))
        return refuse(err, std::to_string(r.names.size()) + " groups given, at most 30 fit");
    for (const std::string& n : r.names)
        if (const auto fault = group_name_fault(n)) return refuse(err, *fault);
    if (const auto clash = group_names_clash(r.names)) return refuse(err, *clash);

    WholeFile file(*r.file);
    if (!file.write(encode_group_file(keys[0], keys[1], r.names)) || !file.commit()) {
        const FileFault::Kind kind = file.fault().kind;
        err << "q4-teacher groupfile: " << file.fault().reason
            << (kind == FileFault::Kind::Unsynced ? "\n" : "; nothing written\n");
        return kind == FileFault::Kind::Refused ? kTargetRefused : 1;
    }
    out << "wrote " << *r.file << ": " << r.names.size() << " groups, keys " << keys[0] << " "
        << keys[1] << "\n";
    return 0;
}

}  // namespace q4
