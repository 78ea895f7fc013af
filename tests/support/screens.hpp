#pragma once
// The screens of the dialogue that tests of many steps look for, each known by a line
// that only it shows: a test finds its screen by these, whatever was asked before it.

#include <string_view>

#include "platform/text_screen.hpp"
#include "platform/utf8.hpp"

namespace q4::testing {

// The text stands at (col, row), in whatever attributes.
inline bool stands_at(const TextScreen& s, int col, int row, std::string_view text) {
    return s.text_at(col, row, static_cast<int>(utf8_length(text))) == text;
}

inline bool is_title_screen(const TextScreen& s) {
    return stands_at(s, 11, 15, "Обучающая и контролирующая программа для курсового задания");
}
inline bool asks_variant(const TextScreen& s) {
    return stands_at(s, 25, 6, "Введите номер варианта:");
}
inline bool asks_whether_to_print(const TextScreen& s) {
    return stands_at(s, 20, 11, "Если во время работы программы Вы будете");
}
inline bool asks_printer_on(const TextScreen& s) {
    return stands_at(s, 23, 10, "Включите принтер. Если  клавиша");
}
inline bool asks_bodies(const TextScreen& s) {
    return stands_at(s, 13, 1, "Укажите тела, для которых Вы будете записывать уравнения");
}

}  // namespace q4::testing
