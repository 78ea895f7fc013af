#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "data/variant_book.hpp"
#include "group/completion_code.hpp"
#include "group/group_file.hpp"
#include "platform/utf8.hpp"
#include "teacher/group_commands.hpp"
#include "teacher/shown_text.hpp"

namespace q4 {

namespace {

constexpr std::size_t kNameColumn = 10;

std::string padded(const std::string& utf8, std::size_t width) {
    const std::size_t n = utf8_length(utf8);
    return utf8 + std::string(n < width ? width - n : 0, ' ');
}

struct GroupBytes {
    std::string bytes;
    std::string fault;  // why there are none
};

// The file's first 33 records. Opened without waiting: a FIFO with no writer would
// otherwise hold the command for ever, and a device has no records to give.
GroupBytes read_group_bytes(const std::string& file) {
    GroupBytes g;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        g.fault = std::string("cannot be opened: ") + std::strerror(errno);
        return g;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        g.fault = "not a regular file";
        ::close(fd);
        return g;
    }
    const std::size_t want = static_cast<std::size_t>(kGroupRecords * kGroupRecordBytes);
    char buffer[kGroupRecords * kGroupRecordBytes];
    while (g.bytes.size() < want) {
        const ssize_t n = ::read(fd, buffer, want - g.bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            g.fault = std::string("cannot be read: ") + std::strerror(errno);
            break;
        }
        if (n == 0) break;
        g.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return g;
}

}  // namespace

int codes_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // "--" lets a file name begin with a dash; any other dash word is an option, and
    // codes has none.
    const bool ended = !args.empty() && args[0] == "--";
    const std::size_t files = args.size() - (ended ? 1 : 0);
    if (!ended && !args.empty() && args[0].starts_with("-") && args[0] != "-") {
        err << "q4-teacher codes: unknown option " << shown_text(args[0]) << "\n";
        return 2;
    }
    if (files != 1) {
        err << "q4-teacher codes: one group file is needed\n";
        return 2;
    }
    const std::string& file = args.back();
    const GroupBytes bytes = read_group_bytes(file);
    const GroupFileContent g =
        bytes.fault.empty() ? parse_group_file(bytes.bytes) : GroupFileContent{};
    if (!g.found) {
        err << "q4-teacher codes: " << shown_text(file)
            << ": not a usable group file: " << (bytes.fault.empty() ? g.fault : bytes.fault)
            << "\n";
        return 1;
    }
    out << padded("group", kNameColumn);
    for (int v = 1; v <= kVariantCount; ++v) out << ' ' << std::string(v < 10 ? 7 : 6, ' ') << v;
    out << '\n';
    for (int i = 1; i <= g.count; ++i) {
        out << padded(g.names[static_cast<std::size_t>(i - 1)], kNameColumn);
        for (int v = 1; v <= kVariantCount; ++v)
            out << ' ' << completion_code_text(g.key1, g.key2, i, v);
        out << '\n';
    }
    return 0;
}

}  // namespace q4
