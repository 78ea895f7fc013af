#include "platform/recorder.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "platform/program_exit.hpp"

namespace q4 {

namespace fs = std::filesystem;

namespace {

// NNNN.txt, NNNN.attr or NNNN.png with four digits or more: the files a recording makes
// besides events.txt.
bool is_frame_file(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot < 4) return false;
    for (std::size_t i = 0; i < dot; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    const std::string_view ext = name.substr(dot + 1);
    return ext == "txt" || ext == "attr" || ext == "png";
}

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
    remove_old_recording();
    if (const int e = events_.open(dir_ / "events.txt", O_WRONLY | O_CREAT | O_TRUNC))
        throw std::runtime_error(cannot_write(dir_ / "events.txt", e));
}

void Recorder::remove_old_recording() {
    // A new recording replaces an earlier one in the same folder: frames restart at 0001,
    // and stale frames of a longer earlier run must not pass for frames of this one.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && is_frame_file(name))
            fs::remove(entry.path(), ec);
    }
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
    if (const int e = append_event(line)) fail(cannot_write(dir_ / "events.txt", e), frame);
}

void Recorder::text_frame(const TextScreen& screen) {
    if (failed_) return;
    const std::string name = next_name();
    const fs::path txt = dir_ / (name + ".txt");
    const fs::path attr = dir_ / (name + ".attr");
    if (const int e = write_whole_file(txt, screen.text())) fail(cannot_write(txt, e), name);
    if (const int e = write_whole_file(attr, attr_dump(screen))) fail(cannot_write(attr, e), name);
    event("frame " + name + " text", name);
}

void Recorder::graphics_frame(const Raster& raster) {
    if (failed_) return;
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
    const int e = append_event("end " + std::to_string(failed_ ? kStatusLost : status));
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
