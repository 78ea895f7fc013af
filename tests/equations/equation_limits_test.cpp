#include "equations/equation_limits.hpp"

#include <gtest/gtest.h>

#include "equation_fixture.hpp"
#include "printer/printer_dialog.hpp"

namespace q4 {
namespace {

using testing::ScriptedRun;
using testing::text_at;

EquationCounts counts(std::initializer_list<std::pair<int, int>> per_system) {
    EquationCounts n{};
    for (auto [s, k] : per_system) n.at(s) = k;
    return n;
}

TEST(EquationLimits, TriplesNamedInTheirOrderAndSkippedWithAnEmptyMember) {
    struct Case {
        EquationCounts n;
        const char* second_line;  // empty: no error
        const char* third_line;
    };
    const Case cases[] = {
        {counts({{1, 3}, {7, 3}, {4, 1}}), "для тел  AFC , CED + DBKN и", "AFC + CED + DBKN"},
        {counts({{2, 4}, {6, 2}, {4, 1}}), "для тел  CED , AFC + DBKN и", "AFC + CED + DBKN"},
        {counts({{1, 3}, {2, 3}, {3, 3}}), "", ""},
        {counts({{1, 3}, {2, 3}, {5, 0}, {4, 3}}), "", ""},
        {counts({{1, 2}, {2, 2}, {5, 2}, {3, 3}}), "", ""},
    };
    for (const Case& c : cases) {
        ScriptedRun r({"", "", "", ""});
        r.run.model = testing::variant1_for_equations();
        bool ok = false;
        const auto status =
            testing::ended(r, [&](q4::Run& run) { ok = check_equation_limits(run, c.n); });
        if (*c.second_line == 0) {
            EXPECT_FALSE(status);
            EXPECT_EQ(r.frames(), c.n.at(2) > 3 ? 2 : 0);
            EXPECT_EQ(ok, c.n.at(2) <= 3);
            continue;
        }
        EXPECT_EQ(status, 0) << c.second_line;
        const int error = testing::find_frame(r, 18, 9, "Ошибка:");
        ASSERT_GT(error, 0);
        EXPECT_TRUE(text_at(r.frame(error), 18, 10, c.second_line, 0x4E));
        EXPECT_TRUE(text_at(r.frame(error), 18, 11, c.third_line, 0x4E));
    }
}

TEST(EquationLimits, APrinterNotReadyComesBeforeThePanelSoTheErrorStaysInSight) {
    ScriptedRun r({"", "", ""});
    r.run.model = testing::variant1_for_equations();
    r.run.model.PrintResults = true;
    r.memory_printer.statuses = {PrinterState::NotConnected};
    const auto status = testing::ended(r, [](q4::Run& run) {
        system_count_check(run, counts({{1, 3}, {2, 3}, {5, 1}}), 1, 2, 5);
    });
    EXPECT_EQ(status, 0);
    const testing::ScreenTest not_connected = testing::shows(19, 10, "Принтер не подключен.");
    const testing::ScreenTest error = testing::shows(18, 9, "Ошибка:");
    const testing::ScreenTest correction =
        testing::shows(25, 9, "Исправьте ошибки в решении задачи,");
    ASSERT_TRUE(testing::screens_from(r, not_connected, {error, correction}));
    const TextScreen& panel = r.frame(testing::find_frame(r, error));
    EXPECT_TRUE(text_at(panel, 18, 9, "Ошибка:", 0x4E));
    EXPECT_TRUE(text_at(panel, 18, 12, "составлено более шести уравнений равновесия.", 0x4E));
    EXPECT_TRUE(text_at(panel, 18, 14, "Нажмите ", 0x4E));
    EXPECT_TRUE(
        text_at(r.frame(r.frames()), 25, 9, "Исправьте ошибки в решении задачи,", 0x4E));
    EXPECT_NE(r.memory_printer.written.find("AFC + CED\n"), std::string::npos);
}

}  // namespace
}  // namespace q4
