#include "teacher/group_commands.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "group/completion_code.hpp"
#include "group/group_file.hpp"
#include "support/teacher_run.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

using testing::TempDir;

using Result = testing::TeacherRun;

Result groupfile(const std::vector<std::string>& args) {
    return testing::run_command(groupfile_command, args);
}
Result codes(const std::vector<std::string>& args) {
    return testing::run_command(codes_command, args);
}

TEST(TeacherGroupFile, MakesAFileTheProgramReads) {
    TempDir dir;
    const std::string file = (dir / "q-4.dat").string();
    const Result r =
        groupfile({"--key1", "-300", "--out", file, "--key2", "32767", "ТМ-11", "ABCDEFGHIJ"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const GroupFileContent g = load_group_file(file);
    ASSERT_TRUE(g.found) << g.fault;
    EXPECT_EQ(g.key1, -300);
    EXPECT_EQ(g.key2, 32767);
    EXPECT_EQ(g.count, 2);
    EXPECT_EQ(g.names[0], "ТМ-11");
    EXPECT_EQ(g.names[1], "ABCDEFGHIJ");
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    // Thirty groups is the most, and fits.
    std::vector<std::string> args = {"--key1", "1", "--key2", "2", "--out", file};
    for (int i = 1; i <= 30; ++i) args.push_back("G" + std::to_string(i));
    EXPECT_EQ(groupfile(args).status, 0);
    EXPECT_EQ(load_group_file(file).count, 30);
}

TEST(TeacherGroupFile, RefusesBadInputAndWritesNothing) {
    TempDir dir;
    const std::string file = (dir / "q-4.dat").string();
    std::vector<std::string> thirty_one = {"--key1", "1", "--key2", "2", "--out", file};
    for (int i = 1; i <= 31; ++i) thirty_one.push_back("G" + std::to_string(i));
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    const Case cases[] = {
        {thirty_one, "31 groups"},
        {{"--key1", "1", "--key2", "2", "--out", file, "Группа-1"}, "at most 10"},
        {{"--key1", "1", "--key2", "2", "--out", file, "ABCDEFGHIJK"}, "at most 10"},
        {{"--key1", "32768", "--key2", "2", "--out", file, "A"}, "key1"},
        {{"--key1", "1", "--key2", "-32769", "--out", file, "A"}, "key2"},
        {{"--key1", "one", "--key2", "2", "--out", file, "A"}, "key1"},
        {{"--key1", "1", "--key2", "2", "--out", file}, "no group"},
        {{"--key1", "1", "--key2", "2", "A"}, "--out"},
        {{"--key1", "1", "--out", file, "A"}, "--key2"},
        {{"--key1", "1", "--key2", "2", "--out", file, ""}, "empty"},
        {{"--key1", "1", "--key2", "2", "--out", file, "\xFF\xFE"}, "UTF-8"},
        {{"--key1", "1", "--key2", "2", "--out", file, "--colour", "A"}, "unknown option"},
        {{"--key1", "1", "--key2", "2", "--out"}, "needs a value"},
    };
    for (const Case& c : cases) {
        const Result r = groupfile(c.args);
        EXPECT_NE(r.status, 0) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.said;
    }
    // A name after "--" may begin with dashes.
    EXPECT_EQ(groupfile({"--key1", "1", "--key2", "2", "--out", file, "--", "--A"}).status, 0);
    EXPECT_EQ(load_group_file(file).names[0], "--A");
}

// Every name as q4 shows it in a cell of ten columns with its own font: what it cannot
// draw, or draws as nothing, and two names the student could not tell apart are refused,
// the reason naming the character; the message shows no character raw.
TEST(TeacherGroupFile, NamesQ4CannotShowOrTellApartAreRefused) {
    TempDir dir;
    const std::string file = (dir / "q-4.dat").string();
    struct Case {
        std::vector<std::string> names;
        const char* said;
    };
    const Case refused[] = {
        {{"ТМ-11", "МТ-21", "ТМ-11"}, "\"ТМ-11\" is given twice (groups 1 and 3)"},
        {{"A", "A  "}, "\"A\" and \"A  \" differ only in blanks at the end (groups 1 and 2)"},
        {{"   "}, "only blanks"},
        {{"A\u202EB"}, "\"A<U+202E>B\" holds a bidirectional control (U+202E)"},
        {{"\u2066AB"}, "a bidirectional control (U+2066)"},
        {{"\u0301A"}, "a combining mark (U+0301)"},
        {{"Е\u0308"}, "a combining mark (U+0308)"},
        {{"中文"}, "a wide character (U+4E2D)"},
        {{"ＡＢ"}, "a wide character (U+FF21)"},
        {{"A\tB"}, "a control character (U+0009)"},
        {{"A\x1b[2J"}, "\"A<U+001B>[2J\" holds a control character (U+001B)"},
        {{"A\u0085"}, "a control character (U+0085)"},
        {{"Ä1"}, "the character U+00C4, which q4's screen font cannot draw"},
        {{"A\u200BB"}, "the character U+200B, which q4's screen font cannot draw"},
        {{"\xFF\xFE" "A"}, "\"<xFF><xFE>A\" is not UTF-8"},
    };
    for (const Case& c : refused) {
        std::vector<std::string> args = {"--key1", "1", "--key2", "2", "--out", file};
        args.insert(args.end(), c.names.begin(), c.names.end());
        const Result r = groupfile(args);
        EXPECT_EQ(r.status, 2) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("; nothing written\n"), std::string::npos) << r.err;
        for (const char* raw : {"\x1b", "\t", "\u202E", "\u2066", "\xFF"})
            EXPECT_EQ(r.err.find(raw), std::string::npos) << c.said;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.said;
    }
    // What q4's font draws is accepted, blanks inside a name too.
    const Result r = groupfile(
        {"--key1", "1", "--key2", "2", "--out", file, "ТМ 11", "«А»", "№5", "Σ-1", "ёЁ", " A"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(load_group_file(file).names[1], "«А»");
}

TEST(TeacherCodes, ARowPerGroupAColumnPerVariant) {
    TempDir dir;
    const std::string file = (dir / "q-4.dat").string();
    ASSERT_EQ(groupfile({"--key1", "123", "--key2", "-45", "--out", file, "ТМ-11", "B", "МТ-21"})
                  .status,
              0);
    const Result r = codes({file});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream in(r.out);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u);
    std::istringstream head(lines[0]);
    std::string word;
    head >> word;
    EXPECT_EQ(word, "group");
    for (int v = 1; v <= 30; ++v) {
        ASSERT_TRUE(head >> word);
        EXPECT_EQ(word, std::to_string(v));
    }
    const char* names[] = {"ТМ-11", "B", "МТ-21"};
    for (int g = 1; g <= 3; ++g) {
        std::string want = names[g - 1];
        want.resize(want.size() + 10 - (g == 2 ? 1 : 5), ' ');
        for (int v = 1; v <= 30; ++v) want += " " + completion_code_text(123, -45, g, v);
        EXPECT_EQ(lines[static_cast<std::size_t>(g)], want);
    }
}

TEST(TeacherCodes, AnUnusableFileIsReportedWithItsFault) {
    TempDir dir;
    const Result missing = codes({(dir / "none.dat").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot be opened"), std::string::npos) << missing.err;
    testing::write_file(dir / "short.dat", std::string(100, '\0'));
    const Result short_file = codes({(dir / "short.dat").string()});
    EXPECT_EQ(short_file.status, 1);
    EXPECT_NE(short_file.err.find("missing"), std::string::npos) << short_file.err;
    EXPECT_EQ(codes({}).status, 2);
}

}  // namespace
}  // namespace q4
