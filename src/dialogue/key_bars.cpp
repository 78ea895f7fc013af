#include "dialogue/key_bars.hpp"

#include <cstdint>

#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"

namespace q4 {

namespace {

constexpr int kBarTop = 23;
constexpr int kBarBottom = 25;

void field(TextScreen& t, int x1, int x2, std::uint8_t a, const KeyHint& hint) {
    t.window(x1, kBarTop, x2, kBarBottom);
    t.set_attr(a);
    t.clear_window();
    t.go_to(hint.column, 1);
    t.write_text(hint.label);
    t.go_to(hint.column, 2);
    t.write_text(hint.keys);
}

}  // namespace

void enter_bar(TextScreen& t) {
    clear_screen(t);
    field(t, 1, 80, attr::kEnterBar, KeyHint{"", "ENTER", 38});
    whole_screen(t);
}

void two_key_bar(TextScreen& t, const KeyHint& left, const KeyHint& right) {
    field(t, 1, 40, attr::kQuestion, left);
    field(t, 41, 80, attr::kEnterBar, right);
    whole_screen(t);
}

void three_key_bar(TextScreen& t, const KeyHint& action) {
    field(t, 1, 27, attr::kHelpField, KeyHint{"Помощь:", "s ENTER", 11});
    field(t, 28, 55, attr::kEnterBar, action);
    field(t, 56, 80, attr::kExitField, KeyHint{"Выход:", "n ENTER", 10});
    whole_screen(t);
}

void four_key_bar(TextScreen& t, const KeyHint& first, const KeyHint& second) {
    if (t.unseen()) return;  // composed for no one: a scripted run that records nothing
    field(t, 1, 20, attr::kHelpField, KeyHint{"Помощь:", "s ENTER", 7});
    field(t, 21, 40, attr::kQuestion, first);
    field(t, 41, 60, attr::kEnterBar, second);
    field(t, 61, 80, attr::kExitField, KeyHint{"Выход:", "n ENTER", 8});
    whole_screen(t);
}

}  // namespace q4
