#include "teacher/report/report_input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace q4 {

namespace {

namespace fs = std::filesystem;

// The whole of a regular file, or why not. A FIFO or a device is never opened, so the
// report never waits on one.
std::optional<std::string> read_regular(const std::string& path, std::string& reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

void read_one(const std::string& path, const std::optional<GroupFileContent>& groups, ReportInput& in) {
    std::string reason;
    const std::optional<std::string> text = read_regular(path, reason);
    if (!text) {
        in.unread.push_back({path, reason});
        return;
    }
    ProtocolFacts facts = protocol_facts(path, *text, groups);
    if (facts.file)
        in.files.push_back(std::move(*facts.file));
    else
        in.unread.push_back({path, facts.reason});
}

}  // namespace

ReportInput read_report_input(const std::vector<std::string>& paths, const std::optional<GroupFileContent>& groups) {
    ReportInput in;
    for (const std::string& path : paths) {
        std::error_code ec;
        if (!fs::is_directory(path, ec)) {
            read_one(path, groups, in);
            continue;
        }
        std::vector<std::string> names;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().string());
        if (ec) in.unread.push_back({path, "the folder cannot be read: " + ec.message()});
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (fs::is_directory(name, ec))
                in.unread.push_back({name, "a folder inside a folder is not read"});
            else
                read_one(name, groups, in);
        }
    }
    return in;
}

}  // namespace q4
