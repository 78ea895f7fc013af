#include "practice/number_hint.hpp"

#include "data/codes.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"
#include "dialogue/word_wrap.hpp"
#include "practice/inferred_frame.hpp"
#include "practice/slip_text.hpp"

namespace q4 {

namespace {

constexpr PanelBox kHintPanel{3, 19, 78, 25, 5, 20, 24};
constexpr std::size_t kHintWidth = 72;
constexpr std::size_t kHintLines = 5;
constexpr std::size_t kPrintWidth = 76;

std::string place_of(const Run& run, int e, int c) {
    const WorkingModel& m = run.model;
    return std::string("случай ") + m.CaseLetter + ", ур. " + std::to_string(e) + ", " +
           (c == kFreeTermColumn ? "свободный член" : m.UnknownName.at(c));
}

}  // namespace

void start_paper_row(Run& run) { run.practice_record.paper.fill(std::nullopt); }

void note_typed_number(Run& run, int c, double typed) {
    std::optional<double>& paper = run.practice_record.paper.at(c);
    if (!paper) paper = typed;
}

std::vector<std::string> number_hint(Run& run, int e, int c, double typed) {
    const WorkingModel& m = run.model;
    const EquationFrame f = frame_of_equation(m, e);
    TypedRow row = run.practice_record.paper;
    row.at(c) = typed;
    const std::vector<Slip> slips = diagnose_number(m, f, row, c);
    run.practice_record.slips.push_back({diagnosis_name(c, slips), place_of(run, e, c)});
    return hint_sentences(m, f, c, slips);
}

std::vector<std::string> printed_hint(const std::vector<std::string>& sentences) {
    std::vector<std::string> lines;
    for (const std::string& s : sentences)
        for (std::string& l : wrap_words(s, kPrintWidth)) lines.push_back(std::move(l));
    return lines;
}

void draw_number_hint(TextScreen& t, const std::vector<std::string>& sentences) {
    const int x1 = t.window_left(), y1 = t.window_top();
    const int x2 = t.window_right(), y2 = t.window_bottom();
    const int cx = t.where_x(), cy = t.where_y();
    const std::uint8_t a = t.attr();

    std::vector<std::string> lines;
    for (const std::string& s : sentences)
        for (std::string& l : wrap_words(s, kHintWidth)) lines.push_back(std::move(l));
    // The instruction always shows: a long list of slips loses its last lines instead.
    if (lines.size() > kHintLines - 1) lines.resize(kHintLines - 1);
    lines.push_back("После ENTER введите это число заново.");
    open_panel(t, kHintPanel, attr::kHelpBody);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        t.go_to(1, static_cast<int>(i) + 1);
        t.set_attr(i + 1 == lines.size() ? attr::kHelpTitle : attr::kHelpBody);
        t.write_text(lines[i]);
    }

    t.window(x1, y1, x2, y2);
    t.go_to(cx, cy);
    t.set_attr(a);
}

}  // namespace q4
