#include "group/group_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <stdexcept>

#include "group/cp866.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

constexpr long kMin16 = -32768;
constexpr long kMax16 = 32767;

// The text of one record, or nothing when the record is missing or its length byte
// claims more than its ten bytes.
std::optional<std::string_view> record(std::string_view bytes, int index) {
    const std::size_t at = static_cast<std::size_t>(index) * kGroupRecordBytes;
    if (bytes.size() < at + kGroupRecordBytes) return std::nullopt;
    const auto length = static_cast<unsigned char>(bytes[at]);
    if (length > kGroupTextBytes) return std::nullopt;
    return bytes.substr(at + 1, length);
}

}  // namespace

std::optional<int> convert_group_number(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return std::nullopt;
    long value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + (s[i] - '0');
        if (value > kMax16 + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < kMin16 || value > kMax16) return std::nullopt;
    return static_cast<int>(value);
}

std::string decode_group_name(std::string_view bytes) {
    std::u32string chars =
        utf8_valid(bytes) ? utf8_decode(bytes) : utf8_decode(cp866_to_utf8(bytes));
    for (char32_t& c : chars)
        if (c < 0x20 || c == 0x7F) c = U'?';
    return utf8_encode(chars);
}

GroupFileContent parse_group_file(std::string_view bytes) {
    GroupFileContent g;
    std::optional<std::string_view> numbers[3];
    for (int r = 0; r < 3; ++r) {
        numbers[r] = record(bytes, r);
        if (!numbers[r]) {
            g.fault = "record " + std::to_string(r + 1) + " is missing or malformed";
            return g;
        }
    }
    for (int n = 1; n <= kMaxGroups; ++n) {
        const auto name = record(bytes, 2 + n);
        if (!name) {
            g.fault = "record " + std::to_string(3 + n) + " (the name of group " +
                      std::to_string(n) + ") is missing or malformed";
            return g;
        }
        g.names.push_back(decode_group_name(*name));
    }
    // Every conversion is made, even after a failed one; a failure stores 0.
    g.found = true;
    int* targets[3] = {&g.key1, &g.key2, &g.count};
    static constexpr const char* kWhat[3] = {"the first key", "the second key",
                                             "the number of groups"};
    for (int r = 0; r < 3; ++r) {
        const auto v = convert_group_number(*numbers[r]);
        *targets[r] = v.value_or(0);
        if (!v) {
            g.found = false;
            if (g.fault.empty())
                g.fault = std::string(kWhat[r]) + " (record " + std::to_string(r + 1) +
                          ") is not a 16-bit integer";
        }
    }
    if (g.found && (g.count < 1 || g.count > kMaxGroups)) {
        g.found = false;
        g.fault = "the number of groups is " + std::to_string(g.count) + ", not 1..30";
    }
    return g;
}

GroupFileBytes read_group_file_bytes(const std::filesystem::path& file) {
    GroupFileBytes g;
    // Opened without waiting and taken only when it is a regular file: a FIFO or a device
    // in its place would otherwise hold the run at its start, or feed it without end.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        g.fault = GroupFileBytes::Fault::CannotOpen;
        g.error = errno;
        return g;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        g.fault = GroupFileBytes::Fault::NotRegular;
        ::close(fd);
        return g;
    }
    constexpr std::size_t kWanted = static_cast<std::size_t>(kGroupRecords * kGroupRecordBytes);
    char buf[kWanted];
    while (g.bytes.size() < kWanted) {
        const ssize_t n = ::read(fd, buf, kWanted - g.bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            g.fault = GroupFileBytes::Fault::CannotRead;
            g.error = errno;
            break;
        }
        if (n == 0) break;
        g.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return g;
}

GroupFileContent load_group_file(const std::filesystem::path& file) {
    const GroupFileBytes bytes = read_group_file_bytes(file);
    GroupFileContent g;
    switch (bytes.fault) {
    case GroupFileBytes::Fault::None: return parse_group_file(bytes.bytes);
    case GroupFileBytes::Fault::CannotOpen: g.fault = "cannot be opened"; break;
    case GroupFileBytes::Fault::NotRegular: g.fault = "is not a regular file"; break;
    case GroupFileBytes::Fault::CannotRead: g.fault = "cannot be read"; break;
    }
    return g;
}

std::string encode_group_file(int key1, int key2, const std::vector<std::string>& names) {
    std::string out;
    auto put = [&out](const std::string& text) {
        if (text.size() > static_cast<std::size_t>(kGroupTextBytes))
            throw std::invalid_argument("a group file text is longer than 10 bytes: " + text);
        std::string rec(kGroupRecordBytes, '\0');
        rec[0] = static_cast<char>(text.size());
        text.copy(rec.data() + 1, text.size());
        out += rec;
    };
    put(std::to_string(key1));
    put(std::to_string(key2));
    put(std::to_string(names.size()));
    for (int n = 0; n < kMaxGroups; ++n)
        put(n < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(n)] : "");
    return out;
}

void read_group_file(Run& run) {
    WorkingModel& m = run.model;
    const GroupFileContent g = load_group_file(run.group_file);
    for (std::size_t n = 0; n < g.names.size(); ++n)
        m.GroupName.at(static_cast<int>(n) + 1) = g.names[n];
    m.GroupFileFound = g.found;
    if (g.names.size() < static_cast<std::size_t>(kMaxGroups)) return;  // a read failed
    m.GroupKey1 = g.key1;
    m.GroupKey2 = g.key2;
    m.GroupCount = g.count;
}

}  // namespace q4
