// Whole runs of the q4 binary by students made from the variant book: a correct student of
// every variant in both cases (on three plans: bodies with full second pass, whole
// construction with inclined reactions, axis picture 5, moments about typed coordinates and
// the reduced pass, and pairs of bodies), and one faulty student per way a run can end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "support/test_budget.hpp"
#include "e2e/whole_run_jobs.hpp"

namespace q4::testing {
namespace {

// RE and RF of the answer key, from "q4-teacher answers --variant N".
std::array<double, 2> key_of(const Job& job) {
    std::istringstream in(job.answers);
    std::string header;
    std::getline(in, header);
    int v = 0;
    double re = 0, rf = 0;
    in >> v >> re >> rf;
    EXPECT_EQ(v, job.variant) << job.answers;
    return {re, rf};
}

// The nine values printed under "    Величины искомых реакций:" in each results block.
std::vector<std::array<double, 9>> printed_values(const std::string& protocol) {
    std::vector<std::array<double, 9>> out;
    std::istringstream in(protocol);
    for (std::string line; std::getline(in, line);) {
        if (line != "    Величины искомых реакций:") continue;
        std::string names, values;
        std::getline(in, names);
        std::getline(in, values);
        std::array<double, 9> x{};
        for (std::size_t i = 0; i < 9 && 8 * i + 8 <= values.size(); ++i)
            x[i] = std::atof(values.substr(8 * i, 8).c_str());
        out.push_back(x);
    }
    return out;
}

// The completion code of the job's group and variant from "q4-teacher codes".
std::string code_of(const Job& job) {
    std::istringstream in(job.codes);
    std::string row;
    for (int g = 0; g <= job.opt.group; ++g) std::getline(in, row);
    std::istringstream cells(row);
    std::string cell;
    for (int k = 0; k <= job.variant; ++k) cells >> cell;
    return cell;
}

void expect_correct_run(const Job& job) {
    SCOPED_TRACE(job.name);
    EXPECT_EQ(job.status, 0) << job.errors;
    const auto [re, rf] = key_of(job);
    EXPECT_EQ(job.inputs, static_cast<int>(job.script.size())) << "lines left unread";
    EXPECT_EQ(job.last_event, "end 0");
    const std::size_t e = job.conclusion.find("RE=  "), f = job.conclusion.find("RF=  ");
    ASSERT_TRUE(e != std::string::npos && f != std::string::npos) << "no conclusion screen";
    EXPECT_NEAR(std::atof(job.conclusion.c_str() + e + 5), re, 0.0051) << job.conclusion;
    EXPECT_NEAR(std::atof(job.conclusion.c_str() + f + 5), rf, 0.0051) << job.conclusion;
    if (!job.opt.printing) {
        EXPECT_EQ(job.protocol, "");
        return;
    }
    EXPECT_NE(job.protocol.find("    Вариант  " + std::to_string(job.variant) + "."), std::string::npos);
    EXPECT_EQ(occurrences(job.protocol, "    Случай возникновения реакции в односторонней связи  E."), 1);
    EXPECT_EQ(occurrences(job.protocol, "    Случай возникновения реакции в односторонней связи  F."), 1);
    for (const char* heading : {"    Вводимые данные:", "    Столбец свободных членов:", "    Уравнения равновесия:"})
        EXPECT_EQ(occurrences(job.protocol, heading), 2) << heading;
    const auto values = printed_values(job.protocol);
    ASSERT_EQ(values.size(), 2u) << job.protocol;
    const StudentVariant v = student_variant(job.variant);
    for (int c = 0; c < 2; ++c) {
        const auto own = solve_rows(plan_rows(v, job.plan, c == 0 ? 'E' : 'F'));
        ASSERT_TRUE(own);
        for (std::size_t u = 0; u < 9; ++u)
            EXPECT_NEAR(values[static_cast<std::size_t>(c)][u], own->x[u], 0.0051)
                << "case " << (c == 0 ? 'E' : 'F') << ", unknown " << u + 1;
    }
    EXPECT_NEAR(values[0][8], re, 0.0051);
    EXPECT_NEAR(values[1][8], rf, 0.0051);
    if (job.opt.group_file) {
        const std::string code = code_of(job);
        ASSERT_FALSE(code.empty()) << job.codes;
        const std::size_t at = job.protocol.find("Код успешного выполнения задачи:  ");
        ASSERT_NE(at, std::string::npos) << "no completion code printed";
        std::istringstream rest(job.protocol.substr(at + std::string("Код успешного выполнения задачи:  ").size()));
        std::string printed;
        rest >> printed;
        EXPECT_EQ(printed, code);
    } else {
        EXPECT_EQ(job.protocol.find("Код успешного"), std::string::npos);
    }
}

TEST(WholeRun, CorrectStudentOfEveryVariantInBothCases) {
    std::vector<Job> jobs;
    for (int n = 1; n <= kVariantCount; ++n) {
        if (!whole_runs_of(n)) continue;
        const StudentVariant v = student_variant(n);
        Job bodies{"bodies, variant " + std::to_string(n), n, bodies_plan()};
        bodies.opt = {true, n % 4 == 1, 1 + n % 3, ""};
        jobs.push_back(bodies);
        Job mixed{"mixed, reduced pass, variant " + std::to_string(n), n, mixed_plan(v)};
        mixed.opt = {n % 10 != 0, n % 4 == 3, 1 + n % 3, n % 5 == 0 ? "Н" : "y"};
        jobs.push_back(mixed);
        if (n % 5 == 2) {
            Job pairs{"pairs, all systems marked, variant " + std::to_string(n), n, pairs_plan(v)};
            pairs.opt = {true, true, 3, "yes"};  // a longer answer keeps the full pass
            jobs.push_back(pairs);
        }
    }
    for (Job& j : jobs) {
        ASSERT_EQ(plan_problems(j.plan), "") << j.name;
        j.record = true;
    }
    TempDir dir;
    execute_all(jobs, dir.path());
    for (const Job& j : jobs) expect_correct_run(j);
}

}  // namespace
}  // namespace q4::testing
