#pragma once
// One-letter answers. The student may type the Latin letter in either case or, with the
// Russian layout switched on, the Cyrillic letter of the same key in either case; the
// line must hold that letter and nothing else.

#include <string_view>

namespace q4 {

// letter is a lower-case Latin letter a..z.
bool answer_is(std::string_view line, char letter);

// The Cyrillic letter (lower case) that the key of the Latin letter gives in the Russian
// layout; 0 for a key that gives no letter there.
char32_t russian_key_letter(char letter);

}  // namespace q4
