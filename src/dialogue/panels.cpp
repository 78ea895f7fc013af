#include "dialogue/panels.hpp"

#include "dialogue/attributes.hpp"

namespace q4 {

void whole_screen(TextScreen& t) {
    t.window(1, 1, TextScreen::kCols, TextScreen::kRows);
    t.set_attr(attr::kScreen);
}

void clear_screen(TextScreen& t) {
    whole_screen(t);
    t.clear_window();
}

void open_panel(TextScreen& t, const PanelBox& box, std::uint8_t a) {
    t.window(box.x1, box.y1, box.x2, box.y2);
    t.set_attr(a);
    t.clear_window();
    t.window(box.text_x, box.text_y ? box.text_y : box.y1, box.x2,
             box.text_bottom ? box.text_bottom : box.y2);
}

void write_lines(TextScreen& t, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) {
        t.write_text(line);
        t.new_line();
    }
}

void write_key_name(TextScreen& t, std::string_view name) {
    const std::uint8_t a = t.attr();
    t.set_attr(attr::blinking(a));
    t.write_text(name);
    t.set_attr(a);
}

void write_with_key(TextScreen& t, std::string_view text, std::string_view key,
                    std::string_view after) {
    t.write_text(text);
    write_key_name(t, key);
    t.write_text(after);
}

void write_press_enter(TextScreen& t, std::string_view key) {
    write_press_enter(t, key, attr::blinking(t.attr()));
}

void write_press_enter(TextScreen& t, std::string_view key, std::uint8_t key_attr) {
    const std::uint8_t a = t.attr();
    t.write_text("Нажмите ");
    t.set_attr(key_attr);
    t.write_text(key);
    t.set_attr(a);
    t.write_text(".");
}

}  // namespace q4
