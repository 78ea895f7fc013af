#include "platform/recorder.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "platform/program_exit.hpp"
#include "platform/record_folder.hpp"

namespace q4 {

namespace fs = std::filesystem;

namespace {

std::string reason(int error) { return std::generic_category().message(error); }

std::string cannot_write(const fs::path& file, int error) {
    return "cannot write " + file.string() + ": " + reason(error);
}

}  // namespace

Recorder::Recorder(fs::path dir, PageWriter write_png)
    : dir_(std::move(dir)), write_png_(std::move(write_png)) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    std::error_code is_dir_ec;
    if (!fs::is_directory(dir_, is_dir_ec))
        throw std::runtime_error("cannot create the record folder " + dir_.string() + ": " +
                                 (ec ? ec.message() : "it is not a folder"));
    const fs::path events = dir_ / "events.txt";
    // One descriptor for the lock, the check and the writes: a link named events.txt is
    // refused rather than followed (its target, another recording or any file, would be
    // rewritten), and the file checked is the file written. Appending, the writes follow
    // the check's reading wherever it left the offset. The open never waits (a FIFO).
    constexpr int kFlags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NOCTTY;
    bool created = true;
    int e = events_.open(events, kFlags | O_CREAT | O_EXCL);
    if (e == EEXIST) {
        created = false;
        e = events_.open(events, kFlags);
    }
    if (e == ELOOP) throw std::runtime_error(record_refusal(events, "is a link"));
    if (e == EISDIR) throw std::runtime_error(record_refusal(events, "is not a file"));
    if (e != 0) throw std::runtime_error(cannot_write(events, e));
    // The lock is held on events.txt itself, for the whole run: a second q4 recording into
    // the folder would mix its frames and events with ours.
    if (const int locked = events_.lock(0); locked == EWOULDBLOCK) {
        throw std::runtime_error(dir_.string() + " is being recorded into by another q4");
    } else if (locked != 0) {
        // A file system without locks (ENOLCK) still takes the recording, as it takes the
        // protocol: refusing would leave such a folder no recording at all, where only a
        // second recording at the same time is at risk. That risk is said at the end.
        warning_ = "q4: warning: the record folder " + dir_.string() + " could not be locked (" +
                   reason(locked) + "): another q4 recording into it at the same time was not "
                   "kept out";
    }
    RecordFolder folder = check_record_folder(dir_, events_.descriptor(), created);
    if (!folder.refusal.empty()) {
        if (created) fs::remove(events, ec);
        throw std::runtime_error(folder.refusal);
    }
    old_frames_ = std::move(folder.old_frames);
    earlier_ = folder.earlier;
}

int Recorder::begin() {
    if (begun_) return 0;
    begun_ = true;
    // A new recording replaces the earlier one: frames restart at 0001, and stale frames
    // of a longer earlier run must not pass for frames of this one.
    std::error_code ec;
    for (const fs::path& frame : old_frames_) fs::remove(frame, ec);
    old_frames_.clear();
    return events_.regular() ? events_.truncate(0) : 0;
}

std::string Recorder::next_name() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d", ++frame_);
    return buf;
}

void Recorder::fail(const std::string& what, const std::string& frame) {
    failed_ = true;
    // Frame files without their line in events.txt must not pass for a frame.
    std::error_code ec;
    if (!frame.empty())
        for (const char* ext : {".txt", ".attr", ".png"}) {
            const fs::path file = dir_ / (frame + ext);
            if (fs::is_regular_file(file, ec)) fs::remove(file, ec);
        }
    end_run(kStatusLost, "q4: the recording stopped: " + what);
}

int Recorder::append_event(const std::string& line) {
    const off_t before = events_.size();
    const int e = events_.write_all(line + "\n");
    // Half a line would run into the `end` line written after it.
    if (e != 0 && events_.regular() && before >= 0) events_.truncate(before);
    return e;
}

void Recorder::event(const std::string& line, const std::string& frame) {
    if (failed_) return;
    if (const int e = begin()) fail(cannot_write(dir_ / "events.txt", e), frame);
    if (const int e = append_event(line)) fail(cannot_write(dir_ / "events.txt", e), frame);
}

void Recorder::text_frame(const TextScreen& screen) {
    if (failed_) return;
    if (const int e = begin()) fail(cannot_write(dir_ / "events.txt", e), {});
    const std::string name = next_name();
    const fs::path txt = dir_ / (name + ".txt");
    const fs::path attr = dir_ / (name + ".attr");
    if (const int e = write_whole_file(txt, screen.text())) fail(cannot_write(txt, e), name);
    if (const int e = write_whole_file(attr, attr_dump(screen))) fail(cannot_write(attr, e), name);
    event("frame " + name + " text", name);
}

void Recorder::graphics_frame(const Raster& raster) {
    if (failed_) return;
    if (const int e = begin()) fail(cannot_write(dir_ / "events.txt", e), {});
    const std::string name = next_name();
    try {
        write_png_(raster, raster.visible_page(), dir_ / (name + ".png"));
    } catch (const std::runtime_error& e) {
        fail(e.what(), name);
    }
    event("frame " + name + " graphics", name);
}

void Recorder::input(const std::string& line) { event("input " + line); }

void Recorder::beep(int hz, int ms) {
    event("beep " + std::to_string(hz) + " " + std::to_string(ms));
}

std::string Recorder::end(int status) {
    if (ended_) return {};
    ended_ = true;
    // A run that ends before its first frame (a front end that cannot start) has shown
    // nothing worth an earlier recording's place.
    if (!begun_ && earlier_) return {};
    int e = failed_ ? 0 : begin();
    if (e == 0) e = append_event("end " + std::to_string(failed_ ? kStatusLost : status));
    if (e == 0 || failed_) return {};  // a failure before has been reported already
    failed_ = true;
    return "q4: the recording is not complete: " + cannot_write(dir_ / "events.txt", e);
}

std::string attr_dump(const TextScreen& screen) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(TextScreen::kRows * (TextScreen::kCols * 2 + 1));
    for (int r = 1; r <= TextScreen::kRows; ++r) {
        for (int c = 1; c <= TextScreen::kCols; ++c) {
            const std::uint8_t a = screen.cell(c, r).attr;
            out += kHex[a >> 4];
            out += kHex[a & 15];
        }
        out += '\n';
    }
    return out;
}

}  // namespace q4
