// libFuzzer target: any bytes as the group file. The reader must never fail on them, and
// what it gives must hold together: a file found has its 30 names and a group count of
// 1..30, every name is valid UTF-8 without control characters and no longer than ten
// code-page characters could make, and a found file written back reads the same.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "group/group_file.hpp"
#include "platform/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const q4::GroupFileContent g = q4::parse_group_file(bytes);

    FUZZ_CHECK(g.names.size() <= static_cast<std::size_t>(q4::kMaxGroups), "more than 30 names");
    FUZZ_CHECK(g.found == g.fault.empty(), "found and fault disagree");
    const bool whole = size >= static_cast<std::size_t>(q4::kGroupRecords * q4::kGroupRecordBytes);
    if (!whole) FUZZ_CHECK(!g.found, "a short file was found");
    for (const std::string& name : g.names) {
        FUZZ_CHECK(q4::utf8_valid(name), "a name is not valid UTF-8");
        for (char32_t c : q4::utf8_decode(name))
            FUZZ_CHECK(c >= 0x20 && c != 0x7F, "a control character in a name");
        FUZZ_CHECK(q4::utf8_length(name) <= static_cast<std::size_t>(q4::kGroupTextBytes),
                   "a name longer than its record");
    }
    if (!g.found) return 0;
    FUZZ_CHECK(g.names.size() == static_cast<std::size_t>(q4::kMaxGroups), "found without 30 names");
    FUZZ_CHECK(g.count >= 1 && g.count <= q4::kMaxGroups, "found with a count outside 1..30");
    FUZZ_CHECK(g.key1 >= -32768 && g.key1 <= 32767 && g.key2 >= -32768 && g.key2 <= 32767,
               "a key outside 16 bits");

    // Written back (where every name still fits its record) the file reads the same.
    std::vector<std::string> names(g.names.begin(), g.names.begin() + g.count);
    for (const std::string& n : names)
        if (n.size() > static_cast<std::size_t>(q4::kGroupTextBytes)) return 0;
    const q4::GroupFileContent again =
        q4::parse_group_file(q4::encode_group_file(g.key1, g.key2, names));
    FUZZ_CHECK(again.found, "a found file written back is not found");
    FUZZ_CHECK(again.key1 == g.key1 && again.key2 == g.key2 && again.count == g.count,
               "the numbers changed when written back");
    for (int i = 0; i < g.count; ++i)
        FUZZ_CHECK(again.names[static_cast<std::size_t>(i)] == names[static_cast<std::size_t>(i)],
                   "a name changed when written back");
    return 0;
}
