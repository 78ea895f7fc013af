// libFuzzer target: any bytes as a script file, typed into the console line by line until
// the script runs out. The reader must keep every line (one per LF, a final line without
// one too), the console must hand back each as valid UTF-8 of at most 255 characters, and
// the end of the script must end the run with status 3, never earlier.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "platform/console.hpp"
#include "platform/program_exit.hpp"
#include "platform/script_frontend.hpp"
#include "platform/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = q4::ScriptFrontend::split_script(bytes);

    std::size_t breaks = 0;
    for (char c : bytes) breaks += c == '\n';
    const bool open_end = !bytes.empty() && bytes.back() != '\n';
    FUZZ_CHECK(lines.size() == breaks + (open_end ? 1 : 0), "a line was lost or made up");
    for (const std::string& l : lines) FUZZ_CHECK(l.find('\n') == std::string::npos, "LF in a line");

    q4::ScriptFrontend fe(lines);
    q4::Console console(fe, nullptr);
    std::size_t read = 0;
    try {
        for (;;) {
            const std::string got = console.read_line();
            FUZZ_CHECK(read < lines.size(), "a line read after the script's last");
            FUZZ_CHECK(q4::utf8_valid(got), "a line read is not valid UTF-8");
            FUZZ_CHECK(q4::utf8_length(got) <= q4::Console::kMaxLine, "a line longer than 255");
            // C0, DEL and C1 are no characters of a line.
            const auto printable = [](char32_t c) { return c >= 0x20 && (c < 0x7F || c >= 0xA0); };
            for (char32_t c : q4::utf8_decode(got))
                FUZZ_CHECK(printable(c), "a control character was typed");
            // What the script line held, less its control characters, is what was typed.
            std::u32string want;
            std::u32string all = q4::utf8_decode(lines[read]);
            if (all.size() > q4::Console::kMaxLine) all.resize(q4::Console::kMaxLine);
            for (char32_t c : all)
                if (printable(c)) want.push_back(c);
            FUZZ_CHECK(q4::utf8_decode(got) == want, "the line read is not the line typed");
            ++read;
        }
    } catch (const q4::ProgramExit& e) {
        FUZZ_CHECK(e.status == 3, "the script's end gave another status than 3");
        FUZZ_CHECK(read == lines.size(), "the script ended before its last line");
    }
    return 0;
}
