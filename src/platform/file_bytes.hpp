#pragma once
// A file's bytes read through its descriptor: q4 reads its script and the group file so,
// without the C++ streams, whose locale set-up would cost every start of the program.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace q4 {

// The first `limit` bytes of a file (all of it by default); nothing when it cannot be
// opened or read, or names a folder (which would otherwise read as empty).
std::optional<std::string> read_file_bytes(
    const std::filesystem::path& file,
    std::size_t limit = std::numeric_limits<std::size_t>::max());

// A line longer than a LineReader's bound: what() "FILE: line N is longer than SIZE".
class LineTooLong : public std::runtime_error {
public:
    LineTooLong(const std::string& what, long long line) : std::runtime_error(what), line(line) {}
    long long line;  // from 1
};

// The lines of a file, read as they are wanted through a buffer of fixed size: a line of
// any length up to `bound` (a file without a single line end, a device that never ends)
// is read in the same memory, its bytes past the first `keep` dropped as they come, and
// a line longer than `bound` is given up as soon as that many bytes of it are read, so
// that a reader always comes back. A pipe or a device is read as it comes, a regular file
// from its start.
class LineReader {
public:
    static constexpr std::size_t kNoBound = std::numeric_limits<std::size_t>::max();

    // Throws std::system_error, what() "FILE: reason", when the file cannot be opened for
    // reading or is a folder. keep <= bound.
    LineReader(const std::filesystem::path& file, std::size_t keep, std::size_t bound = kNoBound);
    // Reads through a duplicate of fd, a descriptor open for reading that the caller keeps
    // (the two share the file offset); `name` names the file in the messages. Throws
    // std::system_error as above when it cannot be duplicated or is a folder.
    LineReader(int fd, const std::filesystem::path& name, std::size_t keep,
               std::size_t bound = kNoBound);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its LF and without a CR before the LF, cut to its first
    // `keep` bytes; a last line without LF counts; nothing once the file has ended.
    // Throws std::system_error, what() "FILE: reason", when a read fails, and LineTooLong
    // when the line has more than `bound` bytes before its LF (the reader is of no use
    // after it).
    std::optional<std::string> next();
    // True when not a byte is left (reads ahead, and may wait for a pipe's writer).
    bool at_end();

private:
    // Refills the buffer when it is used up; false at the end of the file.
    bool fill();
    // Takes fd_ as it is open; closes it and throws when it names a folder.
    void check_not_folder();

    std::filesystem::path file_;
    std::size_t keep_;
    std::size_t bound_;
    long long lines_ = 0;  // read so far
    int fd_ = -1;
    std::vector<char> buf_;
    std::size_t pos_ = 0, len_ = 0;
};

}  // namespace q4
