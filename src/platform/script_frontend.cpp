#include "platform/script_frontend.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/program_exit.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

ProgramExit script_ended() { return ProgramExit{kStatusScriptEnded, "q4: script ended"}; }

}  // namespace

ScriptFrontend::ScriptFrontend(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        std::u32string chars = utf8_decode(line);
        if (chars.size() > 255) chars.resize(255);
        for (char32_t c : chars) keys_.push_back(Key{Key::Kind::Char, c});
        keys_.push_back(Key{Key::Kind::Enter, 0});
    }
}

std::vector<std::string> ScriptFrontend::read_script(const std::filesystem::path& file) {
    // A folder opens like a file here and then reads as empty, which would pass for a
    // script that ran out at once.
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file, ec))
        throw std::runtime_error("cannot read the script " + file.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (in.bad()) throw std::runtime_error("cannot read the script " + file.string());
    return lines;
}

Key ScriptFrontend::read_key() {
    if (keys_.empty()) throw script_ended();
    Key k = keys_.front();
    keys_.pop_front();
    return k;
}

bool ScriptFrontend::key_waiting() {
    // A key test with nothing left to type would wait for ever (the blinking of the
    // schemes polls until a key comes): the script has run out.
    if (keys_.empty()) throw script_ended();
    return true;
}

}  // namespace q4
