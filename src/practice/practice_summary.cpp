#include "practice/practice_summary.hpp"

#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"
#include "platform/utf8.hpp"
#include "dialogue/word_wrap.hpp"
#include "printer/print_output.hpp"

namespace q4 {

namespace {

constexpr int kPanelTop = 4;
constexpr int kPanelBottom = 21;
constexpr std::size_t kLineWidth = 72;

std::string total_line(const PracticeRecord& record) {
    if (record.slips.empty()) return "Ошибок не было.";
    return "Ошибок всего: " + std::to_string(record.slips.size()) +
           ". По видам (сколько раз и где):";
}

std::string cut(const std::string& s) {
    std::u32string chars = utf8_decode(s);
    if (chars.size() <= kLineWidth) return s;
    chars.resize(kLineWidth - 3);
    return utf8_encode(chars) + "...";
}

}  // namespace

std::vector<SlipGroup> group_by_kind(const std::vector<PracticeSlip>& slips) {
    std::vector<SlipGroup> groups;
    for (const PracticeSlip& s : slips) {
        SlipGroup* g = nullptr;
        for (SlipGroup& known : groups)
            if (known.kind == s.kind) g = &known;
        if (!g) g = &groups.emplace_back(SlipGroup{s.kind, {}});
        g->places.push_back(s.place);
    }
    return groups;
}

std::string group_line(const SlipGroup& g) {
    std::string places;
    for (const std::string& p : g.places) places += (places.empty() ? "" : "; ") + p;
    return g.kind + ": " + std::to_string(g.places.size()) + " (" + places + ")";
}

std::vector<std::string> summary_printout(const PracticeRecord& record) {
    std::vector<std::string> lines = {"    Итоги тренировки:", "    " + total_line(record)};
    // A long list of places goes on in further lines, indented under its kind.
    for (const SlipGroup& g : group_by_kind(record.slips)) {
        bool first = true;
        for (const std::string& l : wrap_words(group_line(g), 70)) {
            lines.push_back((first ? "    " : "      ") + l);
            first = false;
        }
    }
    lines.emplace_back();
    return lines;
}

void show_practice_summary(Run& run, const PracticeRecord& record) {
    TextScreen& t = run.text();
    clear_screen(t);
    t.go_to(5, 2);
    t.set_attr(attr::kHeading);
    t.write_text("Итоги тренировки");
    open_panel(t, PanelBox{3, kPanelTop, 78, kPanelBottom, 5, kPanelTop + 1}, attr::kQuestion);
    t.write_text(total_line(record));
    const std::vector<SlipGroup> groups = group_by_kind(record.slips);
    const int room = kPanelBottom - kPanelTop - 2;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        t.go_to(1, 3 + static_cast<int>(i));
        if (static_cast<int>(i) + 1 == room && groups.size() > i + 1) {
            t.write_text("Еще видов ошибок: " + std::to_string(groups.size() - i) + ".");
            break;
        }
        t.write_text(cut(group_line(groups[i])));
    }
    whole_screen(t);
    t.go_to(5, 24);
    write_press_enter(t, "\"ENTER\"");
    run.console.read_line();
    print_block(run, summary_printout(record));
}

}  // namespace q4
