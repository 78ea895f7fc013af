#pragma once
// The front end of tests and scripted runs: no screen, no keyboard. Typed lines come
// from a list or a file, time is virtual (a delay returns at once), and the screens are
// seen only through the recorder.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_bytes.hpp"
#include "platform/frontend.hpp"

namespace q4 {

class ScriptFrontend : public Frontend {
public:
    // Each line is typed as its characters followed by ENTER; a line is cut to 255
    // characters.
    explicit ScriptFrontend(std::vector<std::string> lines);
    // The lines of a UTF-8 file, one typed line per line, read as they are typed: a
    // script of any size, a pipe or a device, takes the same memory. Throws
    // std::runtime_error, with the reason, when the file cannot be opened or is a folder;
    // a read that fails later, or a line longer than 1 MiB (no script: /dev/zero, a
    // binary file), ends the run with status 2 and the reason.
    static std::unique_ptr<ScriptFrontend> from_file(const std::filesystem::path& file);
    // Reads a whole UTF-8 file, one line per line, each cut to the bytes of its first 255
    // characters; throws std::runtime_error when unreadable or a line is longer than 1 MiB.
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
    // The calendar time: the real one until a fixed one is given, so that a script can
    // make the same protocol at every run.
    std::int64_t wall_clock_s() override { return fixed_wall_ ? *fixed_wall_ : Frontend::wall_clock_s(); }
    void fix_wall_clock(std::int64_t seconds) { fixed_wall_ = seconds; }

    // The keys not typed yet, ENTERs included (of a file: of the line being typed).
    std::size_t keys_left() const;

private:
    struct FromFile {};
    ScriptFrontend(FromFile, std::unique_ptr<LineReader> reader);
    // Makes the next line the one being typed; false when none is left.
    bool next_line();

    // The lines are decoded as they are typed: a script of hundreds of lines is not turned
    // into thousands of keys before the run starts. line_ is the one being typed (while
    // typing_), byte its next byte, typed the characters of it typed so far.
    std::vector<std::string> lines_;
    std::unique_ptr<LineReader> reader_;  // or the file the lines come from
    std::size_t next_ = 0;                // the next of lines_ to type
    std::string line_;
    bool typing_ = false;
    std::size_t byte_ = 0;
    std::size_t typed_ = 0;
    std::int64_t clock_ = 0;
    std::optional<std::int64_t> fixed_wall_;
};

}  // namespace q4
