#pragma once
// The group file "q-4.dat": 33 records of 11 bytes, each a length byte 0..10 and ten
// character bytes of which the first length count: the two integers of the completion
// code, the number of groups 1..30, and the names of groups 1..30. Records after the 33rd
// are ignored.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/run.hpp"

namespace q4 {

inline constexpr int kGroupRecords = 33;
inline constexpr int kGroupRecordBytes = 11;
inline constexpr int kGroupTextBytes = 10;
inline constexpr int kMaxGroups = 30;

struct GroupFileContent {
    bool found = false;  // every record read, every number converted, count in 1..30
    int key1 = 0;
    int key2 = 0;
    int count = 0;
    std::vector<std::string> names;  // UTF-8; as many as were read, at most 30
    std::string fault;               // why found is false, in words
};

// A number of the file, converted like a typed number: leading blanks skipped, then an
// optional sign and at least one decimal digit up to the end; a 16-bit signed value.
std::optional<int> convert_group_number(std::string_view text);

// A name's bytes: UTF-8 when they are valid UTF-8, code page 866 otherwise. Control
// characters show as "?".
std::string decode_group_name(std::string_view bytes);

GroupFileContent parse_group_file(std::string_view bytes);

// The file's first 33 records as bytes (fewer when it is shorter), or why there are none:
// it cannot be opened, it is no regular file (a FIFO, a device, a folder: never waited
// on), or a read failed; `error` is the errno then. Each caller words the fault itself.
struct GroupFileBytes {
    enum class Fault { None, CannotOpen, NotRegular, CannotRead };
    std::string bytes;
    Fault fault = Fault::None;
    int error = 0;
};
GroupFileBytes read_group_file_bytes(const std::filesystem::path& file);

// The file's first 33 records, parsed; anything but a regular file (a FIFO, a device, a
// folder) is not a group file, and is never waited on.
GroupFileContent load_group_file(const std::filesystem::path& file);

// The 33 records for the given numbers and names (UTF-8, at most 10 bytes each, at most
// 30 names); the caller has checked them.
std::string encode_group_file(int key1, int key2, const std::vector<std::string>& names);

// Reads run.group_file into GroupKey1, GroupKey2, GroupCount and GroupName and sets
// GroupFileFound. A missing, short or malformed file switches the group functions off
// without a word to the student.
void read_group_file(Run& run);

}  // namespace q4
