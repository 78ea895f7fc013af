#include "practice/practice_summary.hpp"

#include <algorithm>

#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"
#include "dialogue/word_wrap.hpp"
#include "printer/print_output.hpp"

namespace q4 {

namespace {

constexpr int kPanelTop = 4;
constexpr int kPanelBottom = 21;
constexpr int kFirstRow = 3;  // of the panel's window: rows 1 and 2 hold the total
// Rows 7..20 of the screen, the panel's last row left empty.
constexpr std::size_t kRowsPerPage = kPanelBottom - kPanelTop - kFirstRow;
constexpr std::size_t kLineWidth = 72;

std::string total_line(const PracticeRecord& record) {
    if (record.slips.empty()) return "Ошибок не было.";
    return "Ошибок всего: " + std::to_string(record.slips.size()) +
           ". По видам (сколько раз и где):";
}

// A kind's text wrapped to `width`, its further lines indented under it.
void add_wrapped(std::vector<std::string>& to, const std::string& text, std::size_t width,
                 const char* first, const char* further) {
    const std::vector<std::string> lines = wrap_words(text, width);
    bool start = true;
    for (const std::string& l : lines) {
        to.push_back((start ? first : further) + l);
        start = false;
    }
}

}  // namespace

std::vector<SlipGroup> group_by_kind(const std::vector<PracticeSlip>& slips) {
    std::vector<SlipGroup> groups;
    for (const PracticeSlip& s : slips) {
        SlipGroup* g = nullptr;
        for (SlipGroup& known : groups)
            if (known.kind == s.kind) g = &known;
        if (!g) g = &groups.emplace_back(SlipGroup{s.kind, {}});
        std::string place = s.place;
        for (const std::string& other : s.also) place += ", также: " + other;
        g->places.push_back(place);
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
    for (const SlipGroup& g : group_by_kind(record.slips))
        add_wrapped(lines, group_line(g), 70, "    ", "      ");
    lines.emplace_back();
    return lines;
}

std::vector<std::string> summary_rows(const PracticeRecord& record) {
    std::vector<std::string> rows;
    for (const SlipGroup& g : group_by_kind(record.slips))
        add_wrapped(rows, group_line(g), kLineWidth, "", "  ");
    if (!record.conclusion.empty()) {
        rows.emplace_back();
        add_wrapped(rows, record.conclusion, kLineWidth, "", "  ");
    }
    return rows;
}

void show_practice_summary(Run& run, const PracticeRecord& record) {
    TextScreen& t = run.text();
    const std::vector<std::string> rows = summary_rows(record);
    const std::size_t pages = std::max<std::size_t>(1, (rows.size() + kRowsPerPage - 1) / kRowsPerPage);
    for (std::size_t page = 0; page < pages; ++page) {
        clear_screen(t);
        t.go_to(5, 2);
        t.set_attr(attr::kHeading);
        t.write_text("Итоги тренировки");
        if (pages > 1)
            t.write_text("  (стр. " + std::to_string(page + 1) + " из " + std::to_string(pages) +
                         ")");
        open_panel(t, PanelBox{3, kPanelTop, 78, kPanelBottom, 5, kPanelTop + 1},
                   attr::kQuestion);
        t.write_text(total_line(record));
        const std::size_t from = page * kRowsPerPage;
        for (std::size_t i = from; i < rows.size() && i < from + kRowsPerPage; ++i) {
            t.go_to(1, kFirstRow + static_cast<int>(i - from));
            t.write_text(rows[i]);
        }
        whole_screen(t);
        t.go_to(5, 24);
        write_press_enter(t, "\"ENTER\"");
        if (page + 1 < pages) t.write_text(" Дальше - следующая страница.");
        run.console.read_line();
    }
    print_block(run, summary_printout(record));
}

}  // namespace q4
