#include "platform/recorder.hpp"

#include <cstdio>
#include <regex>
#include <stdexcept>

namespace q4 {

namespace fs = std::filesystem;

Recorder::Recorder(fs::path dir) : dir_(std::move(dir)) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (!fs::is_directory(dir_))
        throw std::runtime_error("cannot create the record folder " + dir_.string());
    remove_old_recording();
    events_.open(dir_ / "events.txt", std::ios::trunc);
    if (!events_) throw std::runtime_error("cannot write " + (dir_ / "events.txt").string());
}

void Recorder::remove_old_recording() {
    // A new recording replaces an earlier one in the same folder: frames restart at 0001,
    // and stale frames of a longer earlier run must not pass for frames of this one.
    static const std::regex frame_file(R"([0-9]{4,}\.(txt|attr|png))");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && std::regex_match(name, frame_file))
            fs::remove(entry.path(), ec);
    }
}

std::string Recorder::next_name() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d", ++frame_);
    return buf;
}

void Recorder::event(const std::string& line) {
    events_ << line << '\n';
    events_.flush();
}

void Recorder::text_frame(const TextScreen& screen) {
    const std::string name = next_name();
    {
        std::ofstream t(dir_ / (name + ".txt"), std::ios::binary);
        t << screen.text();
    }
    {
        std::ofstream a(dir_ / (name + ".attr"), std::ios::binary);
        a << attr_dump(screen);
    }
    event("frame " + name + " text");
}

void Recorder::graphics_frame(const Raster& raster) {
    const std::string name = next_name();
    write_page_png(raster, raster.visible_page(), dir_ / (name + ".png"));
    event("frame " + name + " graphics");
}

void Recorder::input(const std::string& line) { event("input " + line); }

void Recorder::beep(int hz, int ms) {
    event("beep " + std::to_string(hz) + " " + std::to_string(ms));
}

void Recorder::end(int status) { event("end " + std::to_string(status)); }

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
