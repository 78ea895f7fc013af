// Whole runs of the q4 binary on a generated book: correct students of several of its
// variants (the book beside the group file, or named by --book) reach the book's answer
// key and its completion code, the protocol names the book, students with planted
// mistakes end with their error; books that cannot be used stop q4 before anything else.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "e2e/whole_run_jobs.hpp"
#include "group/completion_code.hpp"
#include "support/test_budget.hpp"
#include "teacher/book/book_generator.hpp"
#include "teacher/protocol_check.hpp"
#include "teacher/verify_command.hpp"

namespace q4::testing {
namespace {

std::shared_ptr<const VariantBook> the_book() {
    static const auto book = std::make_shared<const VariantBook>(generate_book(11));
    return book;
}

// The line of `text` that starts with `head`, without it.
std::string line_after(const std::string& text, const std::string& head) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(head, 0) == 0) return line.substr(head.size());
    return {};
}

TEST(BookRun, CorrectStudentsOfAGeneratedBookReachItsKeyAndCodes) {
    std::vector<Job> jobs;
    for (int n : {1, 6, 12, 17, 23, 30}) {
        if (!whole_runs_of(n)) continue;
        const StudentVariant v = student_variant(n, the_book()->variants.at(static_cast<std::size_t>(n - 1)));
        Job j{"variant " + std::to_string(n), n, n % 2 ? bodies_plan() : mixed_plan(v)};
        j.opt = {true, true, 1 + n % 3, n % 2 ? "" : "y"};
        j.book = the_book();
        j.book_option = n % 3 == 0;
        j.record = true;
        j.expect = std::string("Книга вариантов: ") + (j.book_option ? "b.json" : "q-4-book.json");
        ASSERT_EQ(plan_problems(j.plan), "") << j.name;
        jobs.push_back(j);
    }
    TempDir dir;
    execute_all(jobs, dir.path());
    for (const Job& j : jobs) {
        SCOPED_TRACE(j.name);
        ASSERT_EQ(j.status, 0) << j.errors;
        EXPECT_EQ(j.inputs, static_cast<int>(j.script.size())) << "lines left unread";
        EXPECT_TRUE(j.expect_shown) << "the variant prompt does not name the book";
        const std::string file = j.book_option ? "b.json" : "q-4-book.json";
        EXPECT_EQ(line_after(j.answers, "Book "), file + ", digest " + the_book()->digest);
        double re = 0, rf = 0;
        std::istringstream key(j.answers);
        for (std::string line; std::getline(key, line);) {
            std::istringstream cells(line);
            int v = 0;
            if (cells >> v && v == j.variant) cells >> re >> rf;
        }
        EXPECT_NE(re, 0) << j.answers;
        const std::size_t e = j.conclusion.find("RE=  "), f = j.conclusion.find("RF=  ");
        ASSERT_TRUE(e != std::string::npos && f != std::string::npos) << "no conclusion screen";
        EXPECT_NEAR(std::atof(j.conclusion.c_str() + e + 5), re, 0.0051) << j.conclusion;
        EXPECT_NEAR(std::atof(j.conclusion.c_str() + f + 5), rf, 0.0051) << j.conclusion;
        EXPECT_NE(j.protocol.find("    Книга вариантов  " + file + "  " + the_book()->digest + "."),
                  std::string::npos) << j.protocol;
        EXPECT_NE(j.protocol.find("    Вариант  " + std::to_string(j.variant) + "."), std::string::npos);
        // The code printed is the book's, which is not the built-in book's.
        std::istringstream rows(j.codes);
        std::string row;
        for (int g = 0; g <= j.opt.group + 1; ++g) std::getline(rows, row);
        std::istringstream cells(row);
        std::string code;
        for (int k = 0; k <= j.variant; ++k) cells >> code;
        const std::string head = "Код успешного выполнения задачи:  ";
        const std::size_t at = j.protocol.find(head);
        ASSERT_NE(at, std::string::npos) << "no completion code printed";
        std::istringstream rest(j.protocol.substr(at + head.size()));
        std::string printed;
        rest >> printed;
        EXPECT_EQ(printed, code) << j.codes;
        EXPECT_NE(code, completion_code_text(1234, -77, j.opt.group, j.variant));
        // The protocol is verified against the book it names, and against no other.
        const ProtocolFile read = read_protocol_text(j.protocol, "p.txt");
        ASSERT_EQ(read.runs.size(), 1u) << read.problem;
        EXPECT_EQ(read.runs[0].book_digest, the_book()->digest);
        const RunVerdict with = check_run(read.runs[0], nullptr, *the_book());
        EXPECT_TRUE(with.verified) << (with.reasons.empty() ? "" : with.reasons[0]);
        const RunVerdict without = check_run(read.runs[0], nullptr);
        EXPECT_FALSE(without.verified);
        ASSERT_FALSE(without.reasons.empty());
        EXPECT_NE(without.reasons[0].find("give it with --book"), std::string::npos)
            << without.reasons[0];
    }
    // A book verify cannot use is refused as bad usage, before any protocol is judged.
    std::ostringstream out, err;
    EXPECT_EQ(verify_command({"--book", (dir.path() / "none.json").string(), "p.txt"}, out, err), 2);
    EXPECT_NE(err.str().find("cannot be used"), std::string::npos) << err.str();
}

TEST(BookRun, PlantedMistakesInAGeneratedBookEndWithTheirError) {
    std::vector<Job> jobs;
    Faults wrong;
    wrong.wrong_equation = 5;
    wrong.wrong_column = 10;
    wrong.wrong_by = 0.5;
    Job number{"a wrong free term", 8, bodies_plan()};
    number.faults = wrong;
    number.expect = "в уравнении  5.";
    Faults eight;
    eight.count = "8";
    Job count{"eight equations", 9, bodies_plan()};
    count.faults = eight;
    count.expect = "Ошибка при составлении уравнений";
    for (Job* j : {&number, &count}) {
        j->opt.printing = true;
        j->book = the_book();
        j->record = true;
        jobs.push_back(*j);
    }
    TempDir dir;
    execute_all(jobs, dir.path());
    for (const Job& j : jobs) {
        SCOPED_TRACE(j.name);
        EXPECT_EQ(j.status, 0) << j.errors;
        EXPECT_EQ(j.inputs, static_cast<int>(j.script.size())) << "lines left unread";
        EXPECT_TRUE(j.expect_shown) << "no frame shows \"" << j.expect << "\"";
        EXPECT_TRUE(j.correction_shown) << "no frame asks to correct the solution";
        EXPECT_NE(j.protocol.find(j.expect), std::string::npos) << j.protocol;
        EXPECT_EQ(j.conclusion, "");
    }
}

TEST(BookRun, ABookThatCannotBeUsedStopsQ4WithTheReason) {
    const std::string good = book_file_text(*the_book());
    std::string changed = good;
    changed.replace(changed.find("\"x\": "), 6, "\"x\": 1");  // a number that no longer matches
    VariantBook broken = *the_book();
    broken.variants[2].bodies[0].loads[0] = {100, 100, 0, 0, 0.3};  // a couple of 0.3: no certificate
    broken.variants[2].bodies[0].loads[1] = {};
    VariantBook short_book = *the_book();
    short_book.variants.pop_back();
    struct Case {
        std::string what, text, reason;
        bool beside = false;  // as q-4-book.json, without --book
    };
    const Case cases[] = {
        {"not JSON", "{\"book\": ", "not JSON"},
        {"a changed number", changed, "is not that of its variants"},
        {"a variant without its certificate", book_file_text(broken), "variant 3: "},
        {"29 variants", book_file_text(short_book), "it holds 29 variants, and q4 needs 30"},
        {"beside the group file, not JSON", "[]", "the book file is an array", true},
        {"a folder", "", "it is not a regular file"},
        {"no such file", "", "there is no such file"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path work = dir / c.what;
        std::filesystem::create_directories(work);
        const std::string file = c.beside ? "q-4-book.json" : "b.json";
        if (c.what == "a folder")
            std::filesystem::create_directory(work / file);
        else if (c.what != "no such file")
            write_file(work / file, c.text);
        write_file(work / "s.txt", "1\n");
        std::vector<std::string> args = {Q4_BINARY, "--script", "s.txt", "--printer", "proto.txt", "--record", "rec"};
        if (!c.beside) args.insert(args.end(), {"--book", file});
        const int status = run_process(args, work, work / "out.txt", work / "err.txt");
        EXPECT_EQ(status, 2);
        const std::string err = read_file(work / "err.txt");
        EXPECT_EQ(err.rfind("q4: the variant book " + file + " cannot be used: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_NE(err.find("q4 stops"), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(work / "rec")) << "the run began";
        EXPECT_FALSE(std::filesystem::exists(work / "proto.txt"));
    }
}

}  // namespace
}  // namespace q4::testing
