#include "platform/record_folder.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/file_bytes.hpp"

namespace q4 {

namespace fs = std::filesystem;

namespace {

// "input " and the 255 characters of a line, four bytes each at most.
constexpr std::size_t kLongestEvent = 6 + 4 * 255;
// Larger frame numbers are not made by any run of the dialogue.
constexpr int kMaxFrame = 99999999;

bool all_digits(std::string_view s) {
    if (s.empty() || s.size() > 8) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int to_number(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

std::string frame_name(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

std::string reason_of(int error) { return std::generic_category().message(error); }

// "beep 300 500": two numbers.
bool is_beep(std::string_view args) {
    const std::size_t space = args.find(' ');
    return space != std::string_view::npos && all_digits(args.substr(0, space)) &&
           all_digits(args.substr(space + 1));
}

}  // namespace

std::optional<int> frame_number(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view digits = name.substr(0, dot);
    const std::string_view ext = name.substr(dot + 1);
    if (ext != "txt" && ext != "attr" && ext != "png") return std::nullopt;
    if (digits.size() < 4 || !all_digits(digits)) return std::nullopt;
    const int n = to_number(digits);
    if (frame_name(n) != digits) return std::nullopt;  // 00042.txt is none of ours
    return n;
}

namespace {

std::optional<int> frames_in(LineReader& reader) {
    int frames = 0;
    bool ended = false;
    for (;;) {
        std::optional<std::string> line;
        try {
            line = reader.next();
        } catch (const LineTooLong&) {
            return std::nullopt;
        }
        if (!line) break;
        const std::string_view l = *line;
        if (ended) return std::nullopt;
        if (l.rfind("input ", 0) == 0) continue;
        if (l.rfind("beep ", 0) == 0 && is_beep(l.substr(5))) continue;
        if (l.rfind("end ", 0) == 0 && all_digits(l.substr(4))) {
            ended = true;
            continue;
        }
        if (frames == kMaxFrame) return std::nullopt;
        const std::string frame = "frame " + frame_name(frames + 1);
        if (l != frame + " text" && l != frame + " graphics") return std::nullopt;
        ++frames;
    }
    return frames;
}

}  // namespace

std::optional<int> recorded_frames(const fs::path& events) {
    // A line longer than any event is not read to its end: no recording has it.
    LineReader reader(events, kLongestEvent, kLongestEvent);
    return frames_in(reader);
}

std::string record_refusal(const fs::path& file, const std::string& why) {
    return file.string() + " " + why +
           ": give --record an empty folder, a new one or an earlier recording";
}

RecordFolder check_record_folder(const fs::path& dir, int events_fd, bool events_new) {
    RecordFolder folder;
    const auto refuse = [&](const fs::path& file, const std::string& why) {
        folder.refusal = record_refusal(file, why);
        folder.old_frames.clear();
        folder.earlier = false;
        return folder;
    };
    const fs::path events = dir / "events.txt";
    std::error_code ec;
    // A device (/dev/null, say) takes the events as they come and holds no recording.
    // The earlier recording's frames, -1 when there is none; frame frames + 1 may be its
    // too (see the header).
    int frames = -1;
    struct stat st {};
    if (::fstat(events_fd, &st) != 0)
        return refuse(events, std::string("cannot be read (") + reason_of(errno) + ")");
    if (events_new) {
        // nothing to read
    } else if (S_ISREG(st.st_mode)) {
        std::optional<int> recorded;
        try {
            LineReader reader(events_fd, events, kLongestEvent, kLongestEvent);
            recorded = frames_in(reader);
        } catch (const std::system_error& e) {
            return refuse(events, std::string("cannot be read (") + e.code().message() + ")");
        }
        if (!recorded) return refuse(events, "is not the events of a recording");
        frames = *recorded;
        folder.earlier = true;
    } else if (!S_ISCHR(st.st_mode)) {
        return refuse(events, "is not a file");
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::optional<int> n = frame_number(entry.path().filename().string());
        if (!n) continue;
        const fs::file_status s = entry.symlink_status(ec);
        // A folder is never written into or removed: a frame that meets one fails and says so.
        if (fs::is_directory(s)) continue;
        if (!fs::is_regular_file(s)) return refuse(entry.path(), "is not a file");
        if (*n > frames + 1) return refuse(entry.path(), "is no frame of an earlier recording");
        folder.old_frames.push_back(entry.path());
    }
    if (ec) return refuse(dir, "cannot be read (" + ec.message() + ")");
    return folder;
}

}  // namespace q4
