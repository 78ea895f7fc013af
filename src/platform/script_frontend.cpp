#include "platform/script_frontend.hpp"

#include <optional>
#include <stdexcept>

#include "platform/file_bytes.hpp"
#include "platform/program_exit.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

ProgramExit script_ended() { return ProgramExit{kStatusScriptEnded, "q4: script ended"}; }

}  // namespace

ScriptFrontend::ScriptFrontend(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const auto& line : lines) bytes += line.size() + 1;
    keys_.reserve(bytes);
    for (const auto& line : lines) {
        std::u32string chars = utf8_decode(line);
        if (chars.size() > 255) chars.resize(255);
        for (char32_t c : chars) keys_.push_back(Key{Key::Kind::Char, c});
        keys_.push_back(Key{Key::Kind::Enter, 0});
    }
}

std::vector<std::string> ScriptFrontend::read_script(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = read_file_bytes(file);
    if (!bytes) throw std::runtime_error("cannot read the script " + file.string());
    return split_script(*bytes);
}

std::vector<std::string> ScriptFrontend::split_script(std::string_view bytes) {
    std::vector<std::string> lines;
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
    if (next_ == keys_.size()) throw script_ended();
    return keys_[next_++];
}

bool ScriptFrontend::key_waiting() {
    // A key test with nothing left to type would wait for ever (the blinking of the
    // schemes polls until a key comes): the script has run out.
    if (next_ == keys_.size()) throw script_ended();
    return true;
}

}  // namespace q4
