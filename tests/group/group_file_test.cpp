#include "group/group_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "group/cp866.hpp"
#include "support/scripted_run.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

using testing::ScriptedRun;
using testing::TempDir;
using testing::write_file;

// One record: the length byte, then the text padded to ten bytes.
std::string rec(const std::string& text, int length = -1) {
    std::string r(11, '\0');
    r[0] = static_cast<char>(length < 0 ? static_cast<int>(text.size()) : length);
    text.copy(r.data() + 1, std::min<std::size_t>(text.size(), 10));
    return r;
}

// The three number records and 30 names (the given ones, then empty ones).
std::string file_of(const std::string& k1, const std::string& k2, const std::string& count,
                    std::vector<std::string> names = {"A", "B", "C"}) {
    std::string f = rec(k1) + rec(k2) + rec(count);
    names.resize(30);
    for (const auto& n : names) f += rec(n);
    return f;
}

TEST(GroupFile, NumbersConvertLikeTypedNumbers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"12", 12},        {"  12", 12},        {"+5", 5},           {"-7", -7},
        {"007", 7},        {"32767", 32767},    {"-32768", -32768},  {"0", 0},
        {"32768", {}},     {"-32769", {}},      {"99999999999", {}}, {"12 ", {}},
        {"1a", {}},        {"", {}},            {"  ", {}},          {"+", {}},
        {"- 5", {}},       {"1.0", {}},         {"$1F", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(convert_group_number(c.text), c.value) << c.text;
}

TEST(GroupFile, AValidFileWithFewerGroupsThanRecords) {
    const GroupFileContent g = parse_group_file(file_of(" 123", "-45", "3"));
    EXPECT_TRUE(g.found) << g.fault;
    EXPECT_EQ(g.key1, 123);
    EXPECT_EQ(g.key2, -45);
    EXPECT_EQ(g.count, 3);
    ASSERT_EQ(g.names.size(), 30u);
    EXPECT_EQ(g.names[2], "C");
    EXPECT_EQ(g.names[3], "");
}

TEST(GroupFile, FaultsSwitchTheGroupsOff) {
    const std::string good = file_of("1", "2", "3");
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"count 0", file_of("1", "2", "0")},
        {"count 31", file_of("1", "2", "31")},
        {"count -1", file_of("1", "2", "-1")},
        {"count not a number", file_of("1", "2", "three")},
        {"key outside 16 bits", file_of("40000", "2", "3")},
        {"a missing record", good.substr(0, 32 * 11)},
        {"a short last record", good.substr(0, good.size() - 1)},
        {"empty file", ""},
        {"a length byte over 10", good.substr(0, 5 * 11) + rec("ABCDEFGHIJ", 11) +
                                      good.substr(6 * 11)},
    };
    for (const Case& c : cases) {
        const GroupFileContent g = parse_group_file(c.bytes);
        EXPECT_FALSE(g.found) << c.what;
        EXPECT_FALSE(g.fault.empty()) << c.what;
    }
    EXPECT_TRUE(parse_group_file(good + rec("extra") + "tail").found);
}

TEST(GroupFile, FailedConversionsStoreZeroAndTheOthersAreStillMade) {
    const GroupFileContent g = parse_group_file(file_of("x", "77", "5"));
    EXPECT_FALSE(g.found);
    EXPECT_EQ(g.key1, 0);
    EXPECT_EQ(g.key2, 77);
    EXPECT_EQ(g.count, 5);
}

TEST(GroupFile, NamesAsUtf8OrCodePage866) {
    // "ТМ-12" in code page 866 and in UTF-8; "Ёё" and a box corner in 866.
    const std::string cp866 = "\x92\x8C-12";
    const std::string utf8 = "ТМ-12";
    const GroupFileContent g =
        parse_group_file(file_of("1", "2", "4", {cp866, utf8, "\xF0\xF1\xDA", "ab\x01"}));
    ASSERT_TRUE(g.found);
    EXPECT_EQ(g.names[0], "ТМ-12");
    EXPECT_EQ(g.names[1], "ТМ-12");
    EXPECT_EQ(g.names[2], "Ёё┌");
    EXPECT_EQ(g.names[3], "ab?");
    // Every Cyrillic letter of 866 lands on its Unicode letter.
    for (int b = 0x80; b <= 0x9F; ++b) EXPECT_EQ(cp866_char(static_cast<unsigned char>(b)), U'А' + (b - 0x80));
    for (int b = 0xA0; b <= 0xAF; ++b) EXPECT_EQ(cp866_char(static_cast<unsigned char>(b)), U'а' + (b - 0xA0));
    for (int b = 0xE0; b <= 0xEF; ++b) EXPECT_EQ(cp866_char(static_cast<unsigned char>(b)), U'р' + (b - 0xE0));
    EXPECT_EQ(cp866_char(0xB0), U'░');
    EXPECT_EQ(cp866_char(0xFC), U'№');
    EXPECT_EQ(cp866_char(0xFF), U'\u00A0');
}

TEST(GroupFile, ReadIntoTheWorkingModel) {
    TempDir dir;
    ScriptedRun r({});
    r.run.group_file = dir / "q-4.dat";
    read_group_file(r.run);
    EXPECT_FALSE(r.run.model.GroupFileFound);  // no file

    write_file(dir / "q-4.dat", file_of("11", "22", "2", {"ТМ-11", "ТМ-12"}));
    read_group_file(r.run);
    EXPECT_TRUE(r.run.model.GroupFileFound);
    EXPECT_EQ(r.run.model.GroupKey1, 11);
    EXPECT_EQ(r.run.model.GroupKey2, 22);
    EXPECT_EQ(r.run.model.GroupCount, 2);
    EXPECT_EQ(r.run.model.GroupName.at(2), "ТМ-12");

    write_file(dir / "q-4.dat", file_of("11", "22", "31"));
    read_group_file(r.run);
    EXPECT_FALSE(r.run.model.GroupFileFound);
}

TEST(GroupFile, OnlyARegularFileIsAGroupFile) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // no writer: reading it would wait
    std::filesystem::create_directories(dir / "folder");
    for (const std::filesystem::path& file : {dir / "fifo", dir / "folder",
                                              std::filesystem::path("/dev/zero")}) {
        const GroupFileContent g = load_group_file(file);
        EXPECT_FALSE(g.found) << file;
        EXPECT_EQ(g.fault, "is not a regular file") << file;
    }
}

TEST(GroupFile, EncodedFileReadsBack) {
    const std::vector<std::string> names = {"ТМ-11", "ABCDEFGHIJ", ""};
    const std::string bytes = encode_group_file(-32768, 32767, names);
    ASSERT_EQ(bytes.size(), 33u * 11u);
    const GroupFileContent g = parse_group_file(bytes);
    ASSERT_TRUE(g.found) << g.fault;
    EXPECT_EQ(g.key1, -32768);
    EXPECT_EQ(g.key2, 32767);
    EXPECT_EQ(g.count, 3);
    EXPECT_EQ(std::vector<std::string>(g.names.begin(), g.names.begin() + 3), names);
    EXPECT_THROW(encode_group_file(1, 2, {"ABCDEFGHIJK"}), std::invalid_argument);
}

}  // namespace
}  // namespace q4
