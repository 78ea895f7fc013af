#include "platform/script_frontend.hpp"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/program_exit.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

ProgramExit script_ended() { return ProgramExit{kStatusScriptEnded, "q4: script ended"}; }

constexpr std::size_t kMaxTypedCharacters = 255;
// A character is at most four bytes of UTF-8, and an invalid byte reads as one character:
// the first 255 characters of a line are always among its first 1020 bytes.
constexpr std::size_t kMaxTypedBytes = 4 * kMaxTypedCharacters;
// A line is cut to its first 255 characters anyway; a far longer one (a device without
// line ends, a binary file) is no script, and is not read to its end.
constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

std::runtime_error cannot_read_script(const std::system_error& e) {
    return std::runtime_error(std::string("cannot read the script ") + e.what());
}

// A read that fails in the middle of the run: the script's lines are not all typed, nor
// did it end.
ProgramExit unreadable_script(const std::system_error& e) {
    return ProgramExit{kStatusBadArgument, std::string("q4: cannot read the script ") + e.what()};
}

std::string no_script(const LineTooLong& e) {
    return std::string("--script ") + e.what() + ": not a script";
}

}  // namespace

ScriptFrontend::ScriptFrontend(std::vector<std::string> lines) : lines_(std::move(lines)) {}

ScriptFrontend::ScriptFrontend(FromFile, std::unique_ptr<LineReader> reader)
    : reader_(std::move(reader)) {}

std::unique_ptr<ScriptFrontend> ScriptFrontend::from_file(const std::filesystem::path& file) {
    try {
        return std::unique_ptr<ScriptFrontend>(
            new ScriptFrontend(FromFile{}, std::make_unique<LineReader>(file, kMaxTypedBytes,
                                                                        kMaxLineBytes)));
    } catch (const std::system_error& e) {
        throw cannot_read_script(e);
    }
}

std::vector<std::string> ScriptFrontend::read_script(const std::filesystem::path& file) {
    try {
        LineReader reader(file, kMaxTypedBytes, kMaxLineBytes);
        std::vector<std::string> lines;
        while (std::optional<std::string> line = reader.next()) lines.push_back(std::move(*line));
        return lines;
    } catch (const std::system_error& e) {
        throw cannot_read_script(e);
    } catch (const LineTooLong& e) {
        throw std::runtime_error(no_script(e));
    }
}

std::vector<std::string> ScriptFrontend::split_script(std::string_view bytes) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

bool ScriptFrontend::next_line() {
    byte_ = 0;
    typed_ = 0;
    if (reader_) {
        std::optional<std::string> line;
        try {
            line = reader_->next();
        } catch (const std::system_error& e) {
            throw unreadable_script(e);
        } catch (const LineTooLong& e) {
            throw ProgramExit{kStatusBadArgument, "q4: " + no_script(e)};
        }
        typing_ = line.has_value();
        if (typing_) line_ = std::move(*line);
    } else {
        typing_ = next_ < lines_.size();
        if (typing_) line_ = std::move(lines_[next_++]);
    }
    return typing_;
}

Key ScriptFrontend::read_key() {
    if (!typing_ && !next_line()) throw script_ended();
    if (byte_ < line_.size() && typed_ < kMaxTypedCharacters) {
        ++typed_;
        return Key{Key::Kind::Char, utf8_next(line_, byte_)};
    }
    typing_ = false;
    return Key{Key::Kind::Enter, 0};
}

std::size_t ScriptFrontend::keys_left() const {
    std::size_t left = 0;
    if (typing_) left += std::min(utf8_length(line_), kMaxTypedCharacters) + 1 - typed_;
    for (std::size_t l = next_; l < lines_.size(); ++l)
        left += std::min(utf8_length(lines_[l]), kMaxTypedCharacters) + 1;
    return left;
}

bool ScriptFrontend::key_waiting() {
    // A key test with nothing left to type would wait for ever (the blinking of the
    // schemes polls until a key comes): the script has run out.
    if (typing_) return true;
    bool more = false;
    if (reader_) {
        try {
            more = !reader_->at_end();
        } catch (const std::system_error& e) {
            throw unreadable_script(e);
        }
    } else {
        more = next_ < lines_.size();
    }
    if (!more) throw script_ended();
    return true;
}

}  // namespace q4
