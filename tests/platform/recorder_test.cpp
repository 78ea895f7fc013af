#include "platform/recorder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/console.hpp"
#include "platform/program_exit.hpp"
#include "platform/script_frontend.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

class RecorderFault : public ::testing::Test {
protected:
    testing::TempDir dir_;
};

// The status and message of the end the recorder gives the run, or -1.
ProgramExit ended_by(auto&& step) {
    try {
        step();
    } catch (const ProgramExit& e) {
        return e;
    }
    return ProgramExit{-1, {}};
}

TEST_F(RecorderFault, AFrameThatCannotBeWrittenEndsTheRunAndLeavesNoHalfFrame) {
    struct Case {
        const char* in_the_way;  // a folder where this file of frame 2 should go
        bool graphics;
    };
    for (const Case& c : {Case{"0002.txt", false}, Case{"0002.attr", false},
                          Case{"0002.png", true}}) {
        fs::remove_all(dir_.path());
        fs::create_directories(dir_ / c.in_the_way);
        ScriptFrontend fe({"7", "8", "9"});
        Recorder rec(dir_.path(), write_page_png);
        Console console(fe, &rec);
        console.read_line();
        if (c.graphics) console.graphics_open();
        const ProgramExit e = ended_by([&] { console.read_line(); });
        EXPECT_EQ(e.status, 74) << c.in_the_way;
        EXPECT_EQ(e.message, "q4: the recording stopped: cannot write " +
                                 (dir_ / c.in_the_way).string() + ": Is a directory");
        EXPECT_TRUE(rec.failed());
        EXPECT_FALSE(fs::exists(dir_ / "0002.txt") && fs::is_regular_file(dir_ / "0002.txt"))
            << c.in_the_way;
        EXPECT_EQ(rec.end(74), "");
        EXPECT_EQ(read_file(dir_ / "events.txt"), "frame 0001 text\ninput 7\nend 74\n");
        EXPECT_TRUE(fs::is_directory(dir_ / c.in_the_way)) << "not the recorder's to remove";
    }
}

TEST_F(RecorderFault, EventsThatCannotBeWrittenEndTheRunAndTheFrameGoes) {
    fs::create_symlink("/dev/full", dir_ / "events.txt");
    ScriptFrontend fe({"7"});
    Recorder rec(dir_.path(), write_page_png);
    Console console(fe, &rec);
    const ProgramExit e = ended_by([&] { console.read_line(); });
    EXPECT_EQ(e.status, 74);
    EXPECT_EQ(e.message, "q4: the recording stopped: cannot write " +
                             (dir_ / "events.txt").string() + ": No space left on device");
    EXPECT_FALSE(fs::exists(dir_ / "0001.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "0001.attr"));
    EXPECT_EQ(rec.end(74), "");  // reported once already
}

TEST_F(RecorderFault, AnEndLineThatCannotBeWrittenIsReported) {
    fs::create_symlink("/dev/full", dir_ / "events.txt");
    Recorder rec(dir_.path(), write_page_png);
    EXPECT_EQ(rec.end(0), "q4: the recording is not complete: cannot write " +
                              (dir_ / "events.txt").string() + ": No space left on device");
}

TEST_F(RecorderFault, AFolderThatCannotBeMadeNamesTheReason) {
    testing::write_file(dir_ / "a-file", "x");
    for (const fs::path& bad : {dir_ / "a-file", dir_ / "a-file" / "sub"}) {
        try {
            Recorder rec(bad, write_page_png);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("cannot create the record folder " +
                                                      bad.string() + ": ",
                                                  0),
                      0u)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace q4
