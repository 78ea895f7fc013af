#pragma once
// The group names a group file may hold: what q4 can show in its cells of ten columns,
// with its own 8x8 font (platform/font8x8.hpp), one column per character, and what the
// student can tell apart. The judgement is apart from the command so that a table of
// names reaches it directly.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q4 {

// Why `name` cannot be a group name, in words that name the character at fault; nothing
// when it can be one. Refused: an empty name, one that is not UTF-8, over 10 bytes, only
// blanks, or holding a character q4's font cannot draw (control characters, bidirectional
// controls, combining marks and wide characters are named as such).
std::optional<std::string> group_name_fault(std::string_view name);

// Why the names cannot stand together: a name given twice, or two that differ only in
// blanks at the end, which show alike; nothing when they can.
std::optional<std::string> group_names_clash(const std::vector<std::string>& names);

}  // namespace q4
