#include "platform/file_bytes.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

#include "support/temp_dir.hpp"

namespace q4 {
namespace {

using testing::write_file;

std::vector<std::string> all_lines(LineReader& reader) {
    std::vector<std::string> lines;
    while (std::optional<std::string> l = reader.next()) lines.push_back(*l);
    return lines;
}

TEST(LineReader, LinesCutToTheirFirstBytesAndTheRestDroppedWhateverTheLength) {
    testing::TempDir dir;
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::string ten_mb(10'000'000, 'x');
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"ab\ncd", {"ab", "cd"}},
        {"ab\r\n\r\ncd\r\n", {"ab", "", "cd"}},
        {"abcde\n", {"abcd"}},
        {"abcd\r\n", {"abcd"}},  // the CR lies past what is kept
        {"abc\r\n", {"abc"}},
        {"a\rb\n", {"a\rb"}},
        // A line far longer than the buffer, with a line end in the middle of a chunk.
        {"ab" + ten_mb + "\r\nyz\n", {"abxx", "yz"}},
        {ten_mb, {"xxxx"}},
    };
    for (const Case& c : cases) {
        write_file(dir / "s.txt", c.bytes);
        LineReader reader(dir / "s.txt", 4);
        EXPECT_EQ(all_lines(reader), c.lines) << c.bytes.substr(0, 20);
        EXPECT_TRUE(reader.at_end());
    }
}

TEST(LineReader, ADeviceThatNeverEndsIsReadLineByLine) {
    // /dev/zero has no line end: its first line would never end, so only at_end is asked.
    LineReader zero("/dev/zero", 4);
    EXPECT_FALSE(zero.at_end());
    LineReader empty("/dev/null", 4);
    EXPECT_TRUE(empty.at_end());
    EXPECT_EQ(empty.next(), std::nullopt);
}

TEST(LineReader, ALineBeyondTheBoundIsGivenUpThereWithItsNumber) {
    testing::TempDir dir;
    write_file(dir / "s.txt", "ab\nabcde\nabcdef\nyz\n");
    LineReader reader(dir / "s.txt", 4, 5);
    EXPECT_EQ(reader.next(), "ab");
    EXPECT_EQ(reader.next(), "abcd");  // five bytes: at the bound, not beyond it
    try {
        reader.next();
        ADD_FAILURE() << "a line of six bytes passed a bound of five";
    } catch (const LineTooLong& e) {
        EXPECT_EQ(e.line, 3);
        EXPECT_EQ(std::string(e.what()), (dir / "s.txt").string() + ": line 3 is longer than 5 bytes");
    }
    // A device without line ends: without the bound its first line would never end.
    LineReader zero("/dev/zero", 4, std::size_t{1} << 20);
    try {
        zero.next();
        ADD_FAILURE() << "/dev/zero read as a line";
    } catch (const LineTooLong& e) {
        EXPECT_EQ(std::string(e.what()), "/dev/zero: line 1 is longer than 1 MiB");
    }
}

TEST(LineReader, ReadsThroughADescriptorTheCallerKeeps) {
    testing::TempDir dir;
    write_file(dir / "s.txt", "ab\ncd\n");
    const int fd = ::open((dir / "s.txt").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        LineReader reader(fd, "named.txt", 4);
        EXPECT_EQ(all_lines(reader), (std::vector<std::string>{"ab", "cd"}));
    }
    // Still open, and its offset where the reader left it.
    char c = 0;
    EXPECT_EQ(::read(fd, &c, 1), 0);
    EXPECT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    EXPECT_EQ(::read(fd, &c, 1), 1);
    ::close(fd);
}

TEST(LineReader, WhatCannotBeOpenedSaysWhy) {
    testing::TempDir dir;
    for (const auto& [file, reason] :
         {std::pair{dir / "missing.txt", "No such file or directory"},
          std::pair{dir.path(), "Is a directory"}}) {
        try {
            LineReader reader(file, 4);
            ADD_FAILURE() << file;
        } catch (const std::system_error& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + ": " + reason);
        }
    }
}

}  // namespace
}  // namespace q4
