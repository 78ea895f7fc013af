#include "dialogue/help_panel.hpp"

#include "dialogue/attributes.hpp"
#include "dialogue/key_bars.hpp"

namespace q4 {

void open_help_panel(TextScreen& t, const PanelBox& box) {
    enter_bar(t);
    open_panel(t, box, attr::kHelpTitle);
    t.new_line();
    t.new_line();
    t.set_attr(attr::kHelpBody);
}

void write_help_title(TextScreen& t, std::string_view title) {
    t.set_attr(attr::kHelpTitle);
    t.write_text(title);
    t.new_line();
    t.set_attr(attr::kHelpBody);
}

void close_help_panel(Console& console, HelpClose close) {
    TextScreen& t = console.text();
    t.set_attr(attr::kHelpBody);
    constexpr std::string_view kText = "Для выхода из окна помощи нажмите ";
    switch (close) {
    case HelpClose::Plain:
        t.write_text(kText);
        t.write_text("\"ENTER\"");
        break;
    case HelpClose::FullStop:
        t.write_text(kText);
        t.write_text("\"ENTER\".");
        break;
    case HelpClose::BlinkingKey:
        write_with_key(t, kText, "\"ENTER\"");
        break;
    }
    // No line end: on a panel filled to its last row it would scroll the whole text up.
    console.read_line();
    clear_screen(t);
}

void next_help_page(Console& console) {
    TextScreen& t = console.text();
    t.set_attr(attr::kHelpBody);
    write_with_key(t, "Для перехода на следующюю страницу нажмите ", "\"ENTER\"");
    console.read_line();
}

void show_help(Console& console, const PanelBox& box, const std::vector<HelpPage>& pages,
               HelpClose close) {
    TextScreen& t = console.text();
    open_help_panel(t, box);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) {
            // The bar stays; only the panel is cleared for the next page.
            open_panel(t, box, attr::kHelpTitle);
            t.new_line();
            t.new_line();
            t.set_attr(attr::kHelpBody);
        }
        if (!pages[p].title.empty()) write_help_title(t, pages[p].title);
        for (std::string_view line : pages[p].body) {
            t.write_text(line);
            t.new_line();
        }
        if (p + 1 < pages.size()) next_help_page(console);
    }
    close_help_panel(console, close);
}

}  // namespace q4
