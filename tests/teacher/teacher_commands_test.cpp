#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/teacher_run.hpp"
#include "support/temp_dir.hpp"
#include "teacher/answers.hpp"
#include "teacher/commands.hpp"
#include "data/book_json.hpp"

namespace q4 {
namespace {

using Result = testing::TeacherRun;

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

TEST(TeacherVariantsJson, ShapeOfTheBook) {
    const std::string json = variants_json();
    EXPECT_EQ(json.rfind("{\"variants\": [", 0), 0u);
    EXPECT_EQ(count_of(json, "{\"variant\": "), 30u);
    EXPECT_EQ(count_of(json, "\"name\": "), 90u);
    EXPECT_EQ(count_of(json, "{"), count_of(json, "}"));
    EXPECT_EQ(count_of(json, "["), count_of(json, "]"));
    EXPECT_NE(json.find("{\"variant\": 1,\n \"unknowns\": [\"XA\", \"YA\", \"XC\", \"YC\", \"XD\", "
                        "\"YD\", \"XB\", \"YB\", \"RE\", \"RF\"],\n \"scheme_origin\": [240, 80],"),
              std::string::npos);
    EXPECT_NE(json.find("{\"name\": \"AFC\",\n    \"points\": [{\"letter\": \"A\", \"kind\": 3, "
                        "\"unknowns\": [1, 2], \"x\": 0, \"y\": 0}, {\"letter\": \"F\", \"kind\": 14, "
                        "\"unknowns\": [10], \"x\": 0, \"y\": 6}"),
              std::string::npos);
    EXPECT_NE(json.find("\"loads\":  [{\"x\": -4.5, \"y\": 8, \"fx\": 0, \"fy\": -13.5, \"m\": 0}, "
                        "{\"x\": -9, \"y\": 2, \"fx\": 6.9282, \"fy\": -4, \"m\": 0}]"),
              std::string::npos);
    EXPECT_NE(json.find("\"outline\": [-1, 4, -5, -5, -5, -6]}]}"), std::string::npos);
    // The filler slots are not exported; variant 12, body 1 has no loads at all.
    EXPECT_EQ(json.find("\"x\": 7, \"y\": 0, \"fx\": 0, \"fy\": 0, \"m\": 0"), std::string::npos);
    EXPECT_NE(json.find("\"loads\":  []"), std::string::npos);
}

TEST(TeacherAnswers, VariantOneAndTheWholeBook) {
    const std::string one = answers_table(1);
    EXPECT_NE(one.find("-23.7703"), std::string::npos) << one;
    EXPECT_NE(one.find("18.6434"), std::string::npos) << one;
    EXPECT_NE(one.find("F\n"), std::string::npos) << one;
    const std::string all = answers_table();
    EXPECT_EQ(count_of(all, "\n"), 31u);
    EXPECT_EQ(all.find("singular"), std::string::npos);
    EXPECT_EQ(all.find('?'), std::string::npos);
}

TEST(TeacherCommands, Dispatch) {
    const Result json = testing::teacher_run({"variants", "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, variants_json());
    const Result answers = testing::teacher_run({"answers", "--variant", "7"});
    EXPECT_EQ(answers.status, 0);
    EXPECT_EQ(answers.out, answers_table(7));
    EXPECT_EQ(testing::teacher_run({"answers"}).out, answers_table());

    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"variants"},
        {"variants", "--xml"},
        {"answers", "--variant"},
        {"answers", "--variant", "0"},
        {"answers", "--variant", "31"},
        {"answers", "--variant", "7x"},
        {"answers", "--variant", "7", "8"},
    };
    for (const auto& args : bad) {
        const Result r = testing::teacher_run(args);
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

// An option given twice leaves open which value was meant; a wrong command line gets the
// usage once; "codes" has no options, so --version there is no file name.
TEST(TeacherCommands, RepeatedOptionsAreRefused) {
    testing::TempDir dir;
    const std::string dat = (dir / "q-4.dat").string(), pdf = (dir / "a.pdf").string();
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{"groupfile", "--key1", "1", "--key1", "3", "--key2", "2", "--out", dat, "A"},
         "--key1 is given twice"},
        {{"groupfile", "--key1", "1", "--key2", "2", "--key2", "2", "--out", dat, "A"},
         "--key2 is given twice"},
        {{"groupfile", "--key1", "1", "--key2", "2", "--out", dat, "--out", dat, "A"},
         "--out is given twice"},
        {{"sheet", "--variant", "1", "--variant", "2", "--out", pdf}, "--variant is given twice"},
        {{"sheet", "--variant", "1", "--out", pdf, "--out", pdf}, "--out is given twice"},
        {{"sheet", "--variant", "1", "--out", pdf, "--answers", "--answers"},
         "--answers is given twice"},
        {{"sheet", "--all", "--all", "--out", pdf}, "--all is given twice"},
        {{"sheet", "--variant", "1", "--out", (dir / "a.png").string(), "--dpi", "40", "--dpi",
          "50"},
         "--dpi is given twice"},
        {{"codes", "--version"}, "q4-teacher codes: unknown option \"--version\"\n"},
        {{"codes", dat, dat}, "one group file is needed"},
        {{"groupfile", "--key1", "1"}, "--key1, --key2 and --out are all needed"},
    };
    for (const Case& c : cases) {
        const Result r = testing::teacher_run(c.args);
        EXPECT_EQ(r.status, 2) << c.said;
        EXPECT_EQ(r.out, "") << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(count_of(r.err, "usage"), 1u) << r.err;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
    // After "--" a file name may begin with a dash.
    const Result dashed = testing::teacher_run({"codes", "--", "-q"});
    EXPECT_EQ(dashed.status, 1);
    EXPECT_NE(dashed.err.find("\"-q\": not a usable group file: cannot be opened"),
              std::string::npos)
        << dashed.err;
}

}  // namespace
}  // namespace q4
