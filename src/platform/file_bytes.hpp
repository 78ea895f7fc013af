#pragma once
// A file's bytes read through its descriptor: q4 reads its script and the group file so,
// without the C++ streams, whose locale set-up would cost every start of the program.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace q4 {

// The first `limit` bytes of a file (all of it by default); nothing when it cannot be
// opened or read, or names a folder (which would otherwise read as empty).
std::optional<std::string> read_file_bytes(
    const std::filesystem::path& file,
    std::size_t limit = std::numeric_limits<std::size_t>::max());

// The lines of a file, read as they are wanted through a buffer of fixed size: a line of
// any length (a file without a single line end, a device that never ends) is read in the
// same memory, its bytes past the first `keep` dropped as they come. A pipe or a device
// is read as it comes, a regular file from its start.
class LineReader {
public:
    // Throws std::system_error, what() "FILE: reason", when the file cannot be opened for
    // reading or is a folder.
    LineReader(const std::filesystem::path& file, std::size_t keep);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its LF and without a CR before the LF, cut to its first
    // `keep` bytes; a last line without LF counts; nothing once the file has ended.
    // Throws std::system_error, what() "FILE: reason", when a read fails.
    std::optional<std::string> next();
    // True when not a byte is left (reads ahead, and may wait for a pipe's writer).
    bool at_end();

private:
    // Refills the buffer when it is used up; false at the end of the file.
    bool fill();

    std::filesystem::path file_;
    std::size_t keep_;
    int fd_ = -1;
    std::vector<char> buf_;
    std::size_t pos_ = 0, len_ = 0;
};

}  // namespace q4
