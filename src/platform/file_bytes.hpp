#pragma once
// A file's bytes read through its descriptor: q4 reads its script and the group file so,
// without the C++ streams, whose locale set-up would cost every start of the program.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace q4 {

// The first `limit` bytes of a file (all of it by default); nothing when it cannot be
// opened or read, or names a folder (which would otherwise read as empty).
std::optional<std::string> read_file_bytes(
    const std::filesystem::path& file,
    std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace q4
