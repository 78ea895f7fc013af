#include "platform/script_frontend.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <stdexcept>

#include "platform/file_bytes.hpp"
#include "platform/program_exit.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

ProgramExit script_ended() { return ProgramExit{kStatusScriptEnded, "q4: script ended"}; }

constexpr std::size_t kMaxTypedCharacters = 255;

}  // namespace

ScriptFrontend::ScriptFrontend(std::vector<std::string> lines) : lines_(std::move(lines)) {}

std::vector<std::string> ScriptFrontend::read_script(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = read_file_bytes(file);
    if (!bytes) throw std::runtime_error("cannot read the script " + file.string());
    return split_script(*bytes);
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

Key ScriptFrontend::read_key() {
    if (line_ == lines_.size()) throw script_ended();
    const std::string& line = lines_[line_];
    if (byte_ < line.size() && typed_ < kMaxTypedCharacters) {
        ++typed_;
        return Key{Key::Kind::Char, utf8_next(line, byte_)};
    }
    ++line_;
    byte_ = 0;
    typed_ = 0;
    return Key{Key::Kind::Enter, 0};
}

std::size_t ScriptFrontend::keys_left() const {
    std::size_t left = 0;
    for (std::size_t l = line_; l < lines_.size(); ++l) {
        const std::size_t chars = std::min(utf8_length(lines_[l]), kMaxTypedCharacters);
        left += chars + 1 - (l == line_ ? typed_ : 0);
    }
    return left;
}

bool ScriptFrontend::key_waiting() {
    // A key test with nothing left to type would wait for ever (the blinking of the
    // schemes polls until a key comes): the script has run out.
    if (line_ == lines_.size()) throw script_ended();
    return true;
}

}  // namespace q4
