// q4-teacher verify on protocols made by whole scripted runs of the correct student, and
// on the same protocols tampered with by the test: every honest run is verified, every
// tampering is refused with its own reason, and bad files are named, never a crash.

#include <gtest/gtest.h>

#include <optional>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "group/completion_code.hpp"
#include "group/group_file.hpp"
#include "support/run_script.hpp"
#include "support/scripted_run.hpp"
#include "support/student_book.hpp"
#include "support/temp_dir.hpp"
#include "teacher/protocol_check.hpp"
#include "teacher/protocol_reader.hpp"
#include "teacher/verify_command.hpp"

namespace q4 {
namespace {

using testing::TempDir;

constexpr int kKey1 = 321, kKey2 = -77;

struct Made {
    std::string protocol;
    int status = -1;
};

// The protocol of a whole correct run of variant v, group 1 of a two-group file; with
// between "y" case F asks only the column of the one-sided reaction again.
Made protocol_of(int v, const std::filesystem::path& group_file, const std::string& between = "",
                 const std::optional<testing::Plan>& plan = std::nullopt) {
    testing::RunOptions opt;
    opt.printing = true;
    opt.group_file = true;
    opt.between = between;
    testing::ScriptedRun r(
        testing::run_script(testing::student_variant(v), plan ? *plan : testing::bodies_plan(), opt),
        group_file);
    Made m;
    m.status = r.finish();
    m.protocol = r.memory_printer.written;
    return m;
}

class Verify : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir_ / "q-4.dat", std::ios::binary)
            << encode_group_file(kKey1, kKey2, {"ТМ-11", "ТМ-12"});
        groups_ = load_group_file(dir_ / "q-4.dat");
        ASSERT_TRUE(groups_.found);
    }
    const std::string& protocol(int v) {
        static std::vector<std::string> made(31);  // one run per variant for the whole suite
        if (made[static_cast<std::size_t>(v)].empty()) {
            const Made m = protocol_of(v, dir_ / "q-4.dat");
            EXPECT_EQ(m.status, 0) << "variant " << v;
            made[static_cast<std::size_t>(v)] = m.protocol;
        }
        return made[static_cast<std::size_t>(v)];
    }
    // The verdicts of one file's runs, as verify prints them, and its status.
    int verify(const std::vector<std::string>& texts, std::string& out) {
        std::vector<ProtocolFile> files;
        for (std::size_t i = 0; i < texts.size(); ++i)
            files.push_back(read_protocol_text(texts[i], "p" + std::to_string(i + 1) + ".txt"));
        std::ostringstream s;
        const int status = verify_files(files, &groups_, s);
        out = s.str();
        return status;
    }
    TempDir dir_;
    GroupFileContent groups_;
};

// Replaces the first occurrence of `from` (which must be there) by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The line after the one that starts with `title` (skipping `skip` lines more).
std::string line_after(const std::string& text, const std::string& title, int skip = 0) {
    std::size_t at = text.find(title);
    at = text.find('\n', at) + 1;
    for (int i = 0; i < skip; ++i) at = text.find('\n', at) + 1;
    return text.substr(at, text.find('\n', at) - at);
}

TEST_F(Verify, EveryVariantsWholeRunIsVerifiedWithItsCode) {
    for (int v = 1; v <= 30; ++v) {
        std::string out;
        EXPECT_EQ(verify({protocol(v)}, out), 0) << "variant " << v << "\n" << out;
        EXPECT_NE(out.find(": verified\n"), std::string::npos) << out;
        const Made reduced = protocol_of(v, dir_ / "q-4.dat", "y");
        EXPECT_EQ(reduced.status, 0);
        EXPECT_EQ(verify({reduced.protocol}, out), 0) << "variant " << v << ", case F reduced\n" << out;
        // Systems of two and three bodies, whose inner joints take no reaction.
        const testing::Plan mixed = testing::mixed_plan(testing::student_variant(v));
        ASSERT_EQ(testing::plan_problems(mixed), "") << "variant " << v;
        const Made whole = protocol_of(v, dir_ / "q-4.dat", "", mixed);
        EXPECT_EQ(whole.status, 0);
        EXPECT_EQ(verify({whole.protocol}, out), 0) << "variant " << v << ", mixed systems\n" << out;
    }
}

TEST_F(Verify, EveryVariantsPracticeRunIsVerifiedAndHasNoCode) {
    for (int v = 1; v <= 30; ++v) {
        testing::RunOptions opt;
        opt.printing = true;
        std::vector<std::string> lines =
            testing::run_script(testing::student_variant(v), testing::bodies_plan(), opt);
        // The constraint that works, asked at the conclusion, then the practice summary.
        lines.back() = testing::solve_rows(testing::plan_rows(testing::student_variant(v),
                                                              testing::bodies_plan(), 'E'))->x[8] > 0
                           ? "E"
                           : "F";
        lines.emplace_back();
        testing::ScriptedRun r(lines);
        r.practise();
        ASSERT_EQ(r.finish(), 0) << "variant " << v << ": " << r.message;
        const std::vector<ProtocolFile> files = {read_protocol_text(r.memory_printer.written, "p.txt")};
        std::ostringstream plain, coded;
        EXPECT_EQ(verify_files(files, nullptr, plain), 0) << "variant " << v << "\n" << plain.str();
        EXPECT_NE(plain.str().find(", practice: verified"), std::string::npos) << plain.str();
        EXPECT_NE(files[0].runs[0].chosen_constraint, 0) << "variant " << v;
        EXPECT_TRUE(files[0].runs[0].unread_lines.empty()) << "variant " << v;
        // Practice gives no completion code: against a group file it is no coursework.
        EXPECT_EQ(verify_files(files, &groups_, coded), 1);
        EXPECT_NE(coded.str().find("no completion code"), std::string::npos) << coded.str();
    }
}

TEST_F(Verify, EachTamperingIsRefusedWithItsReason) {
    const std::string& honest = protocol(7);
    // The value row of case E: its first cell 0.05 higher.
    const std::string values = line_after(honest, "    Величины искомых реакций:", 1);
    double first = 0;
    ASSERT_EQ(std::sscanf(values.c_str(), "%lf", &first), 1);
    char cell[16];
    std::snprintf(cell, sizeof cell, "%8.2f", first + 0.05);
    const std::string raised = std::string(cell) + values.substr(8);
    // Case E's results block of another variant in the place of this one's.
    auto results_e = [](const std::string& p) {
        const std::size_t a = p.find("    Случай возникновения реакции в односторонней связи  E.");
        const std::size_t b = p.find("    Случай возникновения реакции в односторонней связи  F.");
        const std::size_t b_head = p.rfind("    Реакции связей, случай F:", b);
        return p.substr(a, b_head - a);
    };
    // Another group's code for this variant.
    std::string own = completion_code_text(kKey1, kKey2, 1, 7), other = completion_code_text(kKey1, kKey2, 2, 7);
    own.erase(0, own.find_first_not_of(' '));
    other.erase(0, other.find_first_not_of(' '));
    // Equation 1 of case E replaced by equation 2, both in its data row and its line: an
    // equation of equilibrium, but not the one declared.
    const std::string row1 = line_after(honest, "    Вводимые данные:", 1);
    const std::string row2 = line_after(honest, "    Вводимые данные:", 2);
    const std::string eq1 = line_after(honest, "    Уравнения равновесия:", 1);
    const std::string eq2 = line_after(honest, "    Уравнения равновесия:", 2);
    const std::size_t end_at = honest.find("    Конец работы: ");
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a value changed by 0.05", replaced(honest, values, raised), "case E: the value of"},
        {"another variant's block", replaced(honest, results_e(honest), results_e(protocol(12))), "case E"},
        {"another group's code", replaced(honest, "задачи:  " + own, "задачи:  " + other), "the completion code"},
        {"a run cut before its end", honest.substr(0, end_at), "never reached its end"},
        {"an equation row replaced", replaced(replaced(honest, row1 + "\n", row2 + "\n"), eq1 + "\n", eq2 + "\n"),
         "case E, equation 1"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(verify({c.text}, out), 1) << c.what;
        EXPECT_NE(out.find("NOT verified"), std::string::npos) << c.what << "\n" << out;
        EXPECT_NE(out.find(c.reason), std::string::npos) << c.what << "\n" << out;
    }
}

TEST_F(Verify, ARunHandedInTwiceIsFlaggedInBothFiles) {
    std::string out;
    EXPECT_EQ(verify({protocol(3), protocol(4) + protocol(3)}, out), 1);
    EXPECT_NE(out.find("identical to the run at \"p1.txt\":1"), std::string::npos) << out;
    EXPECT_NE(out.find("identical to the run at \"p2.txt\":"), std::string::npos) << out;
}

TEST(ProtocolReader, AWrongNumberIsReadAsItsErrorAndTheRunsEnd) {
    testing::RunOptions opt;
    opt.printing = true;
    testing::Faults f;
    f.wrong_equation = 3;
    f.wrong_column = 2;
    f.wrong_by = 1;
    const testing::StudentVariant v = testing::student_variant(9);
    testing::ScriptedRun r(testing::run_script(v, testing::bodies_plan(), opt, f), "/nonexistent/q-4.dat");
    ASSERT_EQ(r.finish(), 0) << r.message;
    const ProtocolFile file = read_protocol_text(r.memory_printer.written, "p.txt");
    ASSERT_EQ(file.runs.size(), 1u);
    const ProtocolRun& run = file.runs[0];
    ASSERT_EQ(run.errors.size(), 1u);
    EXPECT_EQ(run.errors[0].kind, ProtocolErrorKind::Coefficient);
    EXPECT_EQ(run.errors[0].equation, 3);
    EXPECT_EQ(run.errors[0].case_letter, 'E');
    EXPECT_EQ(run.errors[0].unknown, v.unknown_names.at(1));
    ASSERT_TRUE(run.end);
    EXPECT_EQ(run.end->outcome, RunOutcome::CheckFailed);
    EXPECT_EQ(run.end->step, CheckStep::Coefficients);
    const RunVerdict verdict = check_run(run, nullptr);
    EXPECT_FALSE(verdict.verified);
    ASSERT_FALSE(verdict.reasons.empty());
    EXPECT_EQ(verdict.reasons[0], "the check found errors in it");
}

// Each error block as q4 prints it, read as its kind with its point or equation.
TEST(ProtocolReader, EachErrorBlockIsReadAsItsKind) {
    struct Case {
        std::string block;
        ProtocolErrorKind kind;
        char point;
        int equation;
    };
    const std::vector<Case> cases = {
        {"Ошибка:\nневерно показаны реакции в точке  C\nтела  AFC\n", ProtocolErrorKind::PictureKind, 'C', 0},
        {"Ошибка:\nреакция в точке  F  тела\nAFC  отсутствует\n", ProtocolErrorKind::AbsentReaction, 'F', 0},
        {"Ошибка:\nнет соответствия между направлениями\nреакций в точке D у тел \nAFC и CED\n",
         ProtocolErrorKind::NestedSystems, 'D', 0},
        {"Ошибка при расчленении конструкции\nв точке  K\n", ProtocolErrorKind::Dismembering, 'K', 0},
        {"Ошибка при расчленении конструкции.\n", ProtocolErrorKind::Bodies, 0, 0},
        {"Ошибка при составлении уравнений\nравновесия.\n", ProtocolErrorKind::EquationCount, 0, 0},
        {"Ошибка:\nдля тела  AFC  составлено более трех\nуравнений равновесия\n",
         ProtocolErrorKind::EquationLimits, 0, 0},
        {"Ошибка при  определении  свободного\nчлена в уравнении  7.\n", ProtocolErrorKind::FreeTerm, 0, 7},
        {"Ошибка:\ncоставленные Вами девять уравнений равнове-\nсия являются зависимыми. Одно из этих урав-\n"
         "нений можно получить из других восьми.\n\nЭто уравнение 9 = уравнение 3.\n",
         ProtocolErrorKind::DependentEquations, 0, 0},
    };
    for (const Case& c : cases) {
        const ProtocolFile f = read_protocol_text(
            "    Вариант  4.\n    Печать результатов. \n\n    Выбранные системы тел: 1, 2, 3.\n\n" +
                c.block + "\n    Конец работы: ученик вышел из программы.\n",
            "p.txt");
        ASSERT_EQ(f.runs.size(), 1u) << c.block;
        ASSERT_EQ(f.runs[0].errors.size(), 1u) << c.block;
        const ProtocolError& e = f.runs[0].errors[0];
        EXPECT_EQ(e.kind, c.kind) << c.block;
        EXPECT_EQ(e.point, c.point) << c.block;
        EXPECT_EQ(e.equation, c.equation) << c.block;
        EXPECT_EQ(e.case_letter, 'E') << c.block;
        EXPECT_TRUE(f.runs[0].unread_lines.empty()) << c.block;
        ASSERT_TRUE(f.runs[0].end) << c.block;
        EXPECT_EQ(f.runs[0].end->outcome, RunOutcome::Left);
    }
}

TEST(ProtocolReader, BadFilesAreNamedWithTheirReason) {
    struct Case {
        std::string bytes;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"", "is empty"},
        {std::string("    Вариант  3.\n") + std::string("\0\1\2", 3), "binary"},
        {"    \xC2\xE0\xF0\xE8\xE0\xED\xF2  3.\n", "is not UTF-8"},  // the same line in CP1251
        {"hello\nworld\n", "is not a protocol"},
        {"    Вариант  3.\n    Печать результатов. \n\n    Начало раб", "is cut off"},
    };
    for (const Case& c : cases) {
        const ProtocolFile f = read_protocol_text(c.bytes, "x.txt");
        EXPECT_NE(f.problem.find(c.problem), std::string::npos) << f.problem;
    }
    TempDir dir;
    EXPECT_NE(read_protocol(dir.path()).problem.find("folder"), std::string::npos);
    EXPECT_NE(read_protocol(dir / "none").problem.find("no such file"), std::string::npos);
}

TEST_F(Verify, TheReaderGivesWhatTheProtocolHolds) {
    const ProtocolFile f = read_protocol_text(protocol(5) + protocol(5), "p.txt");
    ASSERT_TRUE(f.problem.empty()) << f.problem;
    ASSERT_EQ(f.runs.size(), 2u);
    const ProtocolRun& r = f.runs[1];
    EXPECT_EQ(r.variant, 5);
    EXPECT_EQ(r.started, testing::RecordingFrontend::kFixedWallClock);
    EXPECT_EQ(r.group, "ТМ-11");
    EXPECT_EQ(r.systems, testing::bodies_plan().chosen);
    ASSERT_TRUE(r.end);
    EXPECT_EQ(r.end->outcome, RunOutcome::Concluded);
    for (int c = 0; c < 2; ++c) {
        ASSERT_TRUE(r.results[static_cast<std::size_t>(c)]);
        EXPECT_TRUE(r.results[static_cast<std::size_t>(c)]->whole);
        EXPECT_EQ(r.declared[static_cast<std::size_t>(c)].size(), 9u);
    }
    EXPECT_TRUE(r.unread_lines.empty());

    // A number that fills its cell of 8 has no blank before it, and is still its own cell.
    const std::string values = line_after(protocol(5), "    Величины искомых реакций:", 1);
    const std::string wide = values.substr(0, 8) + "12345.67" + values.substr(16);
    const ProtocolFile w = read_protocol_text(replaced(protocol(5), values, wide), "w.txt");
    ASSERT_TRUE(w.runs.at(0).results[0] && w.runs[0].results[0]->whole);
    EXPECT_EQ(w.runs[0].results[0]->values[1].value, 12345.67);
    EXPECT_EQ(w.runs[0].results[0]->values[2].value, r.results[0]->values[2].value);
}

}  // namespace
}  // namespace q4
