#include "teacher/group_names.hpp"

#include "group/group_file.hpp"
#include "platform/font8x8.hpp"
#include "platform/utf8.hpp"
#include "teacher/shown_text.hpp"

namespace q4 {

namespace {

struct Range {
    char32_t first, last;
};

// The characters that change the direction of the text around them.
constexpr Range kBidi[] = {{0x061C, 0x061C}, {0x200E, 0x200F}, {0x202A, 0x202E}, {0x2066, 0x2069}};

// The blocks of combining marks, which draw on the character before them.
constexpr Range kCombining[] = {{0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD},
                                {0x0610, 0x061A}, {0x064B, 0x065F}, {0x1AB0, 0x1AFF},
                                {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};

// East Asian wide and fullwidth characters, which take two columns of a terminal.
constexpr Range kWide[] = {{0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},
                           {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
                           {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},
                           {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
                           {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};

template <std::size_t N>
bool in(const Range (&table)[N], char32_t c) {
    for (const Range& r : table)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

// What kind of character q4 cannot show c is, for the reason.
std::string unshowable(char32_t c) {
    const std::string code = code_point_text(c);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return "a control character (" + code + ")";
    if (in(kBidi, c))
        return "a bidirectional control (" + code + "), which turns the text around it";
    if (in(kCombining, c)) return "a combining mark (" + code + "), which has no place of its own";
    if (in(kWide, c)) return "a wide character (" + code + "), which takes two columns";
    return "the character " + code + ", which q4's screen font cannot draw";
}

}  // namespace

std::optional<std::string> group_name_fault(std::string_view name) {
    const std::string shown = "the group name " + shown_text(name);
    if (name.empty()) return std::string("an empty group name");
    if (!utf8_valid(name)) return shown + " is not UTF-8";
    if (name.size() > static_cast<std::size_t>(kGroupTextBytes))
        return shown + " has " + std::to_string(name.size()) +
               " bytes, at most 10 fit (a Cyrillic letter takes 2)";
    const std::u32string chars = utf8_decode(name);
    for (char32_t c : chars)
        if (!font_has(c)) return shown + " holds " + unshowable(c) + ": q4 cannot show it";
    if (chars.find_first_not_of(U' ') == std::u32string::npos)
        return shown + " is only blanks: the student would see an empty cell";
    return std::nullopt;
}

std::optional<std::string> group_names_clash(const std::vector<std::string>& names) {
    // Blanks at the end of a name leave nothing to see in its cell.
    const auto seen = [](std::string_view n) { return n.substr(0, n.find_last_not_of(' ') + 1); };
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            if (seen(names[i]) != seen(names[j])) continue;
            const std::string groups =
                " (groups " + std::to_string(i + 1) + " and " + std::to_string(j + 1) + ")";
            if (names[i] == names[j])
                return "the group name " + shown_text(names[i]) + " is given twice" + groups +
                       ": the student could not tell them apart";
            return "the group names " + shown_text(names[i]) + " and " + shown_text(names[j]) +
                   " differ only in blanks at the end" + groups +
                   ": the student could not tell them apart";
        }
    return std::nullopt;
}

}  // namespace q4
