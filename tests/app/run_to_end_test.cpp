// The end of a run that q4, the web page and the tests share: what a fault of the program,
// a lost protocol and a script that ran out leave behind, in the order they are closed.

#include "app/run_to_end.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/page_png.hpp"
#include "platform/program_exit.hpp"
#include "platform/recorder.hpp"
#include "support/scripted_run.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::RecordingFrontend;

// A printer whose last check reports `loss`, and that counts how often it was asked.
struct LosingPrinter : testing::MemoryPrinter {
    std::string loss;
    int finishes = 0;
    std::string finish() override {
        ++finishes;
        return loss;
    }
};

// The keyboard fails at the first key: a fault below the dialogue, not an end of it.
struct BrokenKeyboard : RecordingFrontend {
    using RecordingFrontend::RecordingFrontend;
    Key read_key() override { throw std::runtime_error("the keyboard is gone"); }
};

std::string last_event(const testing::TempDir& dir) {
    std::string text = testing::read_file(dir / "events.txt");
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

TEST(RunToEnd, AFaultOfTheProgramIs70AndStillClosesEverything) {
    testing::TempDir dir;
    Recorder recorder(dir.path(), write_page_png);
    BrokenKeyboard frontend(std::vector<std::string>{});
    Console console(frontend, &recorder);
    LosingPrinter printer;
    printer.loss = "q4: the protocol lost a block";
    q4::Run run(console, printer);
    const RunEnd end = run_to_end(run, &recorder);
    // A loss does not hide the fault: the status stays the program's own.
    EXPECT_EQ(end.status, kStatusInternal);
    EXPECT_EQ(end.message,
              "q4: internal error: the keyboard is gone\nq4: the protocol lost a block");
    EXPECT_TRUE(area_attr(console.text(), 1, 1, 80, 25, 0x1E));
    EXPECT_EQ(printer.finishes, 1);
    EXPECT_EQ(last_event(dir), "end 70");
}

TEST(RunToEnd, ALossTurnsAnOrdinaryEndInto74) {
    for (const char* loss : {"", "q4: the protocol lost a block"}) {
        LosingPrinter printer;
        printer.loss = loss;
        testing::ScriptedRun r({"", "n"}, "/nonexistent/q-4.dat", &printer);  // n: leave
        const int status = r.finish();
        EXPECT_EQ(status, *loss ? kStatusLost : 0) << loss;
        EXPECT_EQ(r.message, loss);
        EXPECT_EQ(printer.finishes, 1);
    }
}

TEST(RunToEnd, AScriptThatRanOutKeepsItsLastScreenOnlyWhenAsked) {
    for (const bool keep : {false, true}) {
        testing::TempDir dir;
        Recorder recorder(dir.path(), write_page_png);
        RecordingFrontend frontend({""});  // the title, then the variant is never typed
        Console console(frontend, &recorder);
        testing::MemoryPrinter printer;
        q4::Run run(console, printer);
        const RunEnd end = run_to_end(run, &recorder, {.keep_screen_of_ended_script = keep});
        EXPECT_EQ(end.status, kStatusScriptEnded);
        EXPECT_EQ(end.message, "q4: script ended");
        EXPECT_EQ(testing::asks_variant(console.text()), keep) << keep;
        if (!keep) {
            EXPECT_TRUE(area_attr(console.text(), 1, 1, 80, 25, 0x1E));
        }
        EXPECT_EQ(last_event(dir), "end 3");
    }
}

}  // namespace
}  // namespace q4
