#pragma once
// The hint below the error panel of a wrong number, when the run's coach gives one: its
// sentences in a panel under the names and cells of the entry screen, and the same
// sentences as the protocol prints them.

#include <string>
#include <vector>

#include "platform/text_screen.hpp"

namespace q4 {

// The hint panel over columns 3..78, rows 19..25 (below the names and cells of the entry
// screen): the sentences wrapped to its width, then "введите число заново"; a long list
// loses its last lines, never the instruction. The window, cursor and attribute of the
// caller are given back, so the error panel goes on as before.
void draw_number_hint(TextScreen& t, const std::vector<std::string>& sentences);

// The sentences as the protocol prints them: lines of at most 76 characters.
std::vector<std::string> printed_hint(const std::vector<std::string>& sentences);

}  // namespace q4
