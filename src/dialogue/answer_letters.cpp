#include "dialogue/answer_letters.hpp"

#include <string>

#include "platform/utf8.hpp"

namespace q4 {

namespace {

// The Cyrillic letters of the Russian layout on the Latin letter keys a..z.
constexpr char32_t kRussian[26] = {
    U'ф', U'и', U'с', U'в', U'у', U'а', U'п', U'р', U'ш', U'о', U'л', U'д', U'ь',
    U'т', U'щ', U'з', U'й', U'к', U'ы', U'е', U'г', U'м', U'ц', U'ч', U'н', U'я',
};

char32_t upper_cyrillic(char32_t c) {
    if (c >= U'а' && c <= U'я') return c - (U'а' - U'А');
    if (c == U'ё') return U'Ё';
    return c;
}

}  // namespace

char32_t russian_key_letter(char letter) {
    if (letter < 'a' || letter > 'z') return 0;
    return kRussian[letter - 'a'];
}

bool answer_is(std::string_view line, char letter) {
    if (letter < 'a' || letter > 'z') return false;
    // One character is at most four bytes: a typed number is told apart without decoding.
    if (line.empty() || line.size() > 4 || utf8_length(line) != 1) return false;
    const char32_t c = utf8_decode(line).front();
    const char32_t lower = static_cast<char32_t>(letter);
    const char32_t upper = lower - U'a' + U'A';
    const char32_t cyr = russian_key_letter(letter);
    return c == lower || c == upper || c == cyr || c == upper_cyrillic(cyr);
}

}  // namespace q4
