#include "mainflow/variant_loop.hpp"

#include <string>

#include "dialogue/answer_letters.hpp"
#include "mainflow/variant_prompt.hpp"
#include "platform/program_exit.hpp"
#include "platform/utf8.hpp"

namespace q4 {

namespace {

constexpr int kVariants = 30;

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The error dialog after a wrong line: back to the prompt, or the end of the run.
void after_wrong_line(Run& run) {
    if (variant_error_dialog(run) == kDialogLeave) end_run();
}

}  // namespace

int variant_from_line(std::string_view line) {
    const std::u32string c = utf8_decode(line);
    int v = 0;
    if (c.size() == 1 && is_digit(c[0]))
        v = static_cast<int>(c[0] - U'0');
    else if (c.size() == 2 && is_digit(c[0]) && is_digit(c[1]))
        v = static_cast<int>((c[0] - U'0') * 10 + (c[1] - U'0'));
    return v >= 1 && v <= kVariants ? v : 0;
}

int ask_variant(Run& run) {
    WorkingModel& m = run.model;
    for (;;) {
        show_variant_prompt(run.text());
        m.InputLine = run.console.read_line();
        const std::size_t length = utf8_length(m.InputLine);
        if (length > 2) {
            after_wrong_line(run);
            continue;
        }
        if (length == 1 && answer_is(m.InputLine, 's')) {
            variant_help(run.console);
            continue;
        }
        if (length == 1 && answer_is(m.InputLine, 'n')) end_run();
        const int v = variant_from_line(m.InputLine);
        if (v == 0) {
            after_wrong_line(run);
            continue;
        }
        m.Variant = v;
        return v;
    }
}

}  // namespace q4
