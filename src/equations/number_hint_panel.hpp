#pragma once
// The hint below the error panel of a wrong number, when the run's coach gives one: its
// sentences in a panel under the names and cells of the entry screen, page after page
// when they are more than it holds, and the same sentences as the protocol prints them.

#include <string>
#include <vector>

#include "platform/text_screen.hpp"

namespace q4 {

// The sentences wrapped to the hint panel's width, in pages of at most four lines; none
// for no sentences. Nothing is left out.
std::vector<std::vector<std::string>> hint_pages(const std::vector<std::string>& sentences);

// The hint panel over columns 3..78, rows 19..25 (below the names and cells of the entry
// screen): one page of hint_pages, then on the last page "После ENTER введите это число
// заново.", on the others that ENTER shows the rest. The window, cursor and attribute of
// the caller are given back, so the error panel goes on as before.
void draw_number_hint(TextScreen& t, const std::vector<std::string>& page, bool last);

// The sentences as the protocol prints them: lines of at most 76 characters.
std::vector<std::string> printed_hint(const std::vector<std::string>& sentences);

}  // namespace q4
