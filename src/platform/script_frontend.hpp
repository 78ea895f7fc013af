#pragma once
// The front end of tests and scripted runs: no screen, no keyboard. Typed lines come
// from a list, time is virtual (a delay returns at once), and the screens are seen only
// through the recorder.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend.hpp"

namespace q4 {

class ScriptFrontend : public Frontend {
public:
    // Each line is typed as its characters followed by ENTER; a line is cut to 255
    // characters.
    explicit ScriptFrontend(std::vector<std::string> lines);
    // Reads a UTF-8 file, one line per line; throws std::runtime_error when unreadable.
    static std::vector<std::string> read_script(const std::filesystem::path& file);
    // The lines of a script's bytes: split at LF, a CR before the LF dropped, a final
    // line without LF kept, the bytes otherwise as they are (invalid UTF-8 included).
    static std::vector<std::string> split_script(std::string_view bytes);

    void show_text(const TextScreen&, bool) override {}
    void show_raster(const Raster&) override {}
    Key read_key() override;
    bool key_waiting() override;
    std::int64_t now_ms() override { return clock_; }
    void sleep_ms(int ms) override { clock_ += ms; }
    void tone_on(int) override {}
    void tone_off() override {}

    // The keys not typed yet, ENTERs included.
    std::size_t keys_left() const;

private:
    // The lines are decoded as they are typed: a script of hundreds of lines is not turned
    // into thousands of keys before the run starts. line_ is the one being typed, byte its
    // next byte, typed the characters of it typed so far.
    std::vector<std::string> lines_;
    std::size_t line_ = 0;
    std::size_t byte_ = 0;
    std::size_t typed_ = 0;
    std::int64_t clock_ = 0;
};

}  // namespace q4
