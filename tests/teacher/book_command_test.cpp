// q4-teacher book and the --book of the other commands: a book file written whole for a
// seed (the same bytes again), wrong requests refused with nothing written, and answers,
// sheet and codes on a book file, or refusing one that cannot be used.

#include <gtest/gtest.h>

#include "data/book_json.hpp"
#include "support/teacher_run.hpp"
#include "support/temp_dir.hpp"
#include "teacher/command_args.hpp"

namespace q4 {
namespace {

using testing::read_file;
using testing::teacher_run;

TEST(BookCommand, WritesTheSameCertifiedBookForTheSameSeed) {
    testing::TempDir dir;
    const std::string file = (dir / "b.json").string(), again = (dir / "c.json").string();
    const auto r = teacher_run({"book", "--seed", "5", "--out", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const VariantBook book = read_book(read_file(file), "b.json");
    EXPECT_EQ(book.count(), 30);
    EXPECT_EQ(book.seed, 5u);
    EXPECT_EQ(r.out, "wrote " + file + ": 30 certified variants of seed 5, digest " + book.digest + "\n");
    ASSERT_EQ(teacher_run({"book", "--out", again, "--count", "30", "--seed", "5"}).status, 0);
    EXPECT_EQ(read_file(again), read_file(file));
    ASSERT_EQ(teacher_run({"book", "--seed", "5", "--count", "2", "--out", again}).status, 0);
    EXPECT_EQ(read_book(read_file(again), "c.json").count(), 2);

    // The other commands on it.
    const auto answers = teacher_run({"answers", "--book", file, "--variant", "4"});
    ASSERT_EQ(answers.status, 0) << answers.err;
    EXPECT_EQ(answers.out.rfind("Book " + file.substr(file.rfind('/') + 1) + ", digest " + book.digest + "\n", 0), 0u)
        << answers.out;
    EXPECT_EQ(teacher_run({"answers", "--book", again, "--variant", "3"}).status, 2);
    EXPECT_EQ(teacher_run({"sheet", "--book", again, "--variant", "3", "--out", (dir / "s.svg").string()}).status, 2);
    const auto sheet = teacher_run({"sheet", "--book", file, "--variant", "30", "--out", (dir / "s.svg").string()});
    EXPECT_EQ(sheet.status, 0) << sheet.err;
}

TEST(BookCommand, WrongRequestsWriteNothing) {
    testing::TempDir dir;
    const std::string file = (dir / "b.json").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{"book", "--out", file}, 2, "--seed and --out are needed"},
        {{"book", "--seed", "x", "--out", file}, 2, "the seed \"x\" is not a whole number"},
        {{"book", "--seed", "-1", "--out", file}, 2, "is not a whole number"},
        {{"book", "--seed", "1", "--count", "31", "--out", file}, 2, "the count \"31\" is not a number 1..30"},
        {{"book", "--seed", "1", "--seed", "2", "--out", file}, 2, "--seed given twice"},
        {{"book", "--seed", "1", "--out", file, "--colour"}, 2, "unknown argument"},
        {{"book", "--seed", "1", "--out", dir.path().string()}, kTargetRefused & 0xff, "nothing written"},
        {{"answers", "--book", (dir / "none.json").string()}, 1, "cannot be used: there is no such file"},
        {{"codes", "--book", (dir / "none.json").string(), "q-4.dat"}, 1, "cannot be used: there is no such file"},
    };
    for (const Case& c : cases) {
        const auto r = teacher_run(c.args);
        EXPECT_EQ(r.status & 0xff, c.status) << c.args.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.args.back();
    }
}

}  // namespace
}  // namespace q4
