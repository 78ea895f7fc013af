// A scripted run nobody looks at draws nothing: the dialogue must go exactly as it goes
// on a console whose screens are kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.hpp"
#include "platform/script_frontend.hpp"
#include "support/run_script.hpp"
#include "support/scripted_run.hpp"
#include "support/student_book.hpp"
#include "support/student_plan.hpp"

namespace q4 {
namespace {

struct Ending {
    int status = -1;
    std::string protocol;
    std::size_t keys_left = 0;
};

Ending run_in_process(const std::vector<std::string>& lines, bool nobody_looks) {
    testing::ScriptedRun r(lines);
    if (nobody_looks) r.console.nobody_looks();
    Ending e;
    e.status = r.finish();
    e.protocol = r.memory_printer.written;
    e.keys_left = r.frontend.keys_left();
    return e;
}

TEST(UnseenRun, EndsAsTheRunWhoseScreensAreKept) {
    struct Case {
        int variant;
        testing::Faults faults;
        const char* what;
    };
    testing::Faults wrong_coefficient;
    wrong_coefficient.wrong_equation = 3;
    wrong_coefficient.wrong_column = 2;
    wrong_coefficient.wrong_by = 1.5;
    testing::Faults other_count;
    other_count.count = "8";
    for (const Case& c : {Case{1, {}, "correct"}, Case{14, {}, "correct"}, Case{25, {}, "correct"},
                          Case{7, wrong_coefficient, "a wrong coefficient"},
                          Case{19, other_count, "another count of equations"}}) {
        testing::RunOptions printing;
        printing.printing = true;
        const auto lines = testing::run_script(testing::student_variant(c.variant),
                                               testing::bodies_plan(), printing, c.faults);
        const Ending seen = run_in_process(lines, false);
        const Ending unseen = run_in_process(lines, true);
        EXPECT_EQ(unseen.status, seen.status) << "variant " << c.variant << ", " << c.what;
        EXPECT_EQ(unseen.keys_left, seen.keys_left) << "variant " << c.variant << ", " << c.what;
        EXPECT_EQ(unseen.protocol, seen.protocol) << "variant " << c.variant << ", " << c.what;
        EXPECT_FALSE(seen.protocol.empty()) << "variant " << c.variant << ", " << c.what;
    }
}

TEST(UnseenRun, LeavesTheScreensClearAndReadsLinesAsTyped) {
    ScriptFrontend fe({"ы7", "12"});
    Console c(fe, nullptr);
    c.nobody_looks();
    const std::string blank = TextScreen().text();
    TextScreen& t = c.text();
    t.set_attr(0x1E);
    t.clear_window();
    t.go_to(5, 5);
    t.write_text("Введите номер варианта:");
    t.write_real(3.25, 8, 2);
    EXPECT_EQ(c.read_line(), "ы7");
    EXPECT_EQ(t.text(), blank);
    EXPECT_EQ(t.attr(), 0x1E);

    c.graphics_open();
    Raster& r = c.raster();
    r.set_color(15);
    r.line(0, 4, 639, 4);
    r.bar(10, 10, 100, 100);
    r.flood_fill(320, 100, 15);
    r.text_at(8, 8, "Р Е А К Ц И И");
    EXPECT_EQ(c.read_line(), "12");  // typed over the picture: no echo to take off again
    for (int p = 0; p < Raster::kPages; ++p)
        for (std::uint8_t px : r.page(p)) ASSERT_EQ(px, 0) << "page " << p;
    EXPECT_EQ(r.color(), 15);
}

}  // namespace
}  // namespace q4
