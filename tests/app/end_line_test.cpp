// The protocol's last line of a run says how it ended, whatever ended it, and it is
// written at the very end without any dialogue: a line that cannot be written is named on
// standard error and the run ends with status 74.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/program_exit.hpp"
#include "support/run_script.hpp"
#include "support/scripted_run.hpp"
#include "support/student_book.hpp"

namespace q4 {
namespace {

using testing::ScriptedRun;

std::string last_line(const std::string& protocol) {
    const std::size_t end = protocol.size() - 1;  // its own line end
    return protocol.substr(protocol.rfind('\n', end - 1) + 1, end - protocol.rfind('\n', end - 1) - 1);
}

std::vector<std::string> whole_run(const testing::Faults& f = {}) {
    testing::RunOptions opt;
    opt.printing = true;
    return testing::run_script(testing::student_variant(3), testing::bodies_plan(), opt, f);
}

TEST(EndLine, EachEndSaysHowTheRunEnded) {
    testing::Faults eight;
    eight.count = "8";
    std::vector<std::string> cut = whole_run();
    cut.resize(cut.size() - 5);  // the script runs out in case F
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int status;
        std::string line;
    };
    const std::vector<Case> cases = {
        // RE and RF of variant 3 (q4-teacher answers --variant 3).
        {"concluded", whole_run(), 0,
         "    Конец работы: вывод: RE = 7.48, RF = -4.99; реакция возникает в связи E."},
        {"a failed check", whole_run(eight), 0,
         "    Конец работы: проверка нашла ошибки: число уравнений."},
        {"left", {"", "3", "y", "", "n"}, 0, "    Конец работы: ученик вышел из программы."},
        {"the script ran out", cut, kStatusScriptEnded, "    Конец работы: работа прервана."},
    };
    for (const Case& c : cases) {
        ScriptedRun r(c.lines);
        EXPECT_EQ(r.finish(), c.status) << c.what << ": " << r.message;
        EXPECT_EQ(last_line(r.memory_printer.written), c.line) << c.what;
    }
}

// The first `good` blocks get through; every later one fails with ENOSPC.
struct FillingPrinter : testing::MemoryPrinter {
    int good = 0;
    int blocks = 0;
    int fault_ = 0;
    void begin_block() override { fault_ = ++blocks > good ? ENOSPC : 0; }
    void write(std::string_view s) override {
        if (fault_ == 0) MemoryPrinter::write(s);
    }
    int fault() const override { return fault_; }
};

TEST(EndLine, AnEndLineThatCannotBeWrittenIsNamedWithStatus74) {
    FillingPrinter printer;
    printer.good = 1;  // the head only
    ScriptedRun r({"", "3", "y", ""}, "/nonexistent/q-4.dat", &printer);
    EXPECT_EQ(r.finish(), kStatusLost);
    EXPECT_NE(r.message.find("q4: the protocol misses the block \"Конец работы: работа прервана.\": "
                             "No space left on device"),
              std::string::npos)
        << r.message;
    EXPECT_EQ(printer.written.find("Конец работы"), std::string::npos);
}

TEST(EndLine, NoEndLineWithoutTheRunsHead) {
    FillingPrinter printer;  // not even the head gets through
    ScriptedRun r({"", "3", "y", "", "n"}, "/nonexistent/q-4.dat", &printer);
    EXPECT_EQ(r.finish(), kStatusLost);
    EXPECT_EQ(r.message.find("Конец работы"), std::string::npos) << r.message;
    EXPECT_EQ(printer.written, "");
}

}  // namespace
}  // namespace q4
