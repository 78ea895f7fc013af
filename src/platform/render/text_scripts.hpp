#pragma once
// Latin or Cyrillic: the font draws А and A, Р and P, Н and H with the same dots, so a
// text read back from a picture is spelt by the letters that only one alphabet has. A
// word takes the alphabet of its own unshared letters; a word of shared letters only
// ("Е", "НЕТ") that of the nearest word of its text that has them, or else that of a text
// just above or below it (the lines of one caption share their alphabet); failing all
// that, the first character of each pattern (Latin).

#include <string>
#include <vector>

namespace q4 {

struct TextCandidates {
    int x = 0, y = 0;  // the top-left pixel of the text's first box
    // Per box of the text: the characters its dots may be, best first; null for the
    // blank between words.
    std::vector<const std::vector<char32_t>*> boxes;
};

// The spelling of each text, one character per box (a blank for a null box).
std::vector<std::u32string> spell_texts(const std::vector<TextCandidates>& texts);

}  // namespace q4
