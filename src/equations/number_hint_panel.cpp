#include "equations/number_hint_panel.hpp"

#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"
#include "dialogue/word_wrap.hpp"

namespace q4 {

namespace {

constexpr PanelBox kHintPanel{3, 19, 78, 25, 5, 20, 24};
constexpr std::size_t kHintWidth = 72;
constexpr std::size_t kHintLines = 5;
constexpr std::size_t kPrintWidth = 76;

}  // namespace

std::vector<std::string> printed_hint(const std::vector<std::string>& sentences) {
    std::vector<std::string> lines;
    for (const std::string& s : sentences)
        for (std::string& l : wrap_words(s, kPrintWidth)) lines.push_back(std::move(l));
    return lines;
}

std::vector<std::vector<std::string>> hint_pages(const std::vector<std::string>& sentences) {
    std::vector<std::vector<std::string>> pages;
    for (const std::string& s : sentences)
        for (std::string& l : wrap_words(s, kHintWidth)) {
            if (pages.empty() || pages.back().size() == kHintLines - 1) pages.emplace_back();
            pages.back().push_back(std::move(l));
        }
    return pages;
}

void draw_number_hint(TextScreen& t, const std::vector<std::string>& page, bool last) {
    const int x1 = t.window_left(), y1 = t.window_top();
    const int x2 = t.window_right(), y2 = t.window_bottom();
    const int cx = t.where_x(), cy = t.where_y();
    const std::uint8_t a = t.attr();

    std::vector<std::string> lines = page;
    // The last row says what ENTER does: the rest of the hint, or the number again.
    lines.push_back(last ? "После ENTER введите это число заново."
                         : "После ENTER - продолжение подсказки.");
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
