#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "group/group_file.hpp"
#include "platform/utf8.hpp"
#include "teacher/group_commands.hpp"

namespace q4 {

namespace {

constexpr const char* kUsage =
    "usage: q4-teacher groupfile --key1 A --key2 B --out FILE GROUP...\n"
    "  A, B   the two integers of the completion code, -32768..32767\n"
    "  GROUP  1 to 30 group names, each at most 10 bytes of UTF-8\n";

int refuse(std::ostream& err, const std::string& why) {
    err << "q4-teacher groupfile: " << why << "; nothing written\n";
    return 2;
}

}  // namespace

int groupfile_command(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err) {
    std::optional<std::string> key_text[2];
    std::string file;
    std::vector<std::string> names;
    bool options_end = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!options_end && (a == "--key1" || a == "--key2" || a == "--out")) {
            if (i + 1 >= args.size()) return refuse(err, a + " needs a value\n" + kUsage);
            const std::string& v = args[++i];
            if (a == "--out")
                file = v;
            else
                key_text[a == "--key1" ? 0 : 1] = v;
        } else if (!options_end && a == "--") {
            options_end = true;
        } else if (!options_end && a.starts_with("--")) {
            return refuse(err, "unknown option " + a + "\n" + kUsage);
        } else {
            names.push_back(a);
        }
    }
    if (!key_text[0] || !key_text[1] || file.empty())
        return refuse(err, std::string("--key1, --key2 and --out are all needed\n") + kUsage);

    int keys[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const auto v = convert_group_number(*key_text[k]);
        if (!v)
            return refuse(err, "key" + std::to_string(k + 1) + " \"" + *key_text[k] +
                                   "\" is not an integer in -32768..32767");
        keys[k] = *v;
    }
    if (names.empty()) return refuse(err, "no group given (1 to 30 are needed)");
    if (names.size() > static_cast<std::size_t>(kMaxGroups))
        return refuse(err, std::to_string(names.size()) + " groups given, at most 30 fit");
    for (const std::string& n : names) {
        if (n.empty()) return refuse(err, "an empty group name");
        if (!utf8_valid(n)) return refuse(err, "the group name \"" + n + "\" is not UTF-8");
        if (n.size() > static_cast<std::size_t>(kGroupTextBytes))
            return refuse(err, "the group name \"" + n + "\" has " + std::to_string(n.size()) +
                                   " bytes, at most 10 fit (a Cyrillic letter takes 2)");
        for (char c : n)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                return refuse(err, "the group name \"" + n + "\" holds a control character");
    }

    // Written beside the target and renamed over it, so a failed write leaves no half file.
    const std::filesystem::path target(file);
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        const std::string bytes = encode_group_file(keys[0], keys[1], names);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        f.close();
        if (!f) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            err << "q4-teacher groupfile: cannot write " << file << "\n";
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        err << "q4-teacher groupfile: cannot write " << file << "\n";
        return 1;
    }
    out << "wrote " << file << ": " << names.size() << " groups, keys " << keys[0] << " "
        << keys[1] << "\n";
    return 0;
}

}  // namespace q4
