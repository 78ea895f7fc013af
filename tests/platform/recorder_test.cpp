#include "platform/recorder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.hpp"
#include "platform/page_png.hpp"
#include "platform/program_exit.hpp"
#include "platform/record_folder.hpp"
#include "platform/script_frontend.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

class RecorderFault : public ::testing::Test {
protected:
    // events.txt as a device that is always full, a node of /dev/full's own (a link to
    // it is refused): empty, or why it cannot be made.
    std::string full_events() {
        if (::geteuid() != 0) return "making a device node needs root";
        struct stat full {};
        if (::stat("/dev/full", &full) != 0) return "no /dev/full here";
        if (::mknod((dir_ / "events.txt").c_str(), S_IFCHR | 0666, full.st_rdev) != 0)
            return std::string("mknod: ") + std::strerror(errno);
        return {};
    }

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
    if (const std::string why = full_events(); !why.empty()) GTEST_SKIP() << why;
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
    if (const std::string why = full_events(); !why.empty()) GTEST_SKIP() << why;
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

namespace q4 {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

// Every file under a folder with its bytes (a link as "-> target"), to see that nothing
// was touched.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(e.path(), dir).string();
        if (e.is_symlink())
            files[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file())
            files[name] = read_file(e.path());
        else
            files[name] = "<folder>";
    }
    return files;
}

class RecordFolderCheck : public ::testing::Test {
protected:
    // An earlier recording of `lines` lines into dir, ended with 0.
    void record(const fs::path& dir, std::vector<std::string> lines) {
        const std::size_t n = lines.size();
        ScriptFrontend fe(std::move(lines));
        Recorder rec(dir, write_page_png);
        Console console(fe, &rec);
        for (std::size_t i = 0; i < n; ++i) console.read_line();
        rec.end(0);
    }
    testing::TempDir dir_;
};

TEST_F(RecordFolderCheck, AFolderOfSomeoneElsesFilesWithFrameNamesIsRefusedAndLeftAlone) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* named;  // the file the refusal names
        const char* why;
    };
    const std::string earlier = "frame 0001 text\ninput 7\nend 0\n";
    const Case cases[] = {
        {"notes", {{"2024.txt", "a year"}, {"1234.png", "a picture"}, {"plan.txt", "x"}},
         nullptr, "is no frame of an earlier recording"},
        {"the first frame's name, no events", {{"0001.txt", "mine"}}, "0001.txt",
         "is no frame of an earlier recording"},
        {"someone's events.txt", {{"events.txt", "my diary\n"}, {"0001.txt", "x"}},
         "events.txt", "is not the events of a recording"},
        {"events with a line after the end", {{"events.txt", earlier + "input 8\n"}},
         "events.txt", "is not the events of a recording"},
        {"frames out of order", {{"events.txt", "frame 0002 text\n"}}, "events.txt",
         "is not the events of a recording"},
        {"a recording with a stranger's frame far beyond it",
         {{"events.txt", earlier}, {"0001.txt", "f"}, {"0009.png", "not ours"}}, "0009.png",
         "is no frame of an earlier recording"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        for (const auto& [name, bytes] : c.files) write_file(dir_ / name, bytes);
        const auto before = snapshot(dir_.path());
        try {
            Recorder rec(dir_.path(), write_page_png);
            ADD_FAILURE() << c.what << ": taken";
        } catch (const std::runtime_error& e) {
            const std::string m = e.what();
            if (c.named) {
                EXPECT_EQ(m.rfind((dir_ / c.named).string() + " " + c.why, 0), 0u) << m;
            }
            EXPECT_NE(m.find(c.why), std::string::npos) << c.what << ": " << m;
            EXPECT_NE(m.find("give --record an empty folder"), std::string::npos) << m;
        }
        EXPECT_EQ(snapshot(dir_.path()), before) << c.what;
    }
}

TEST_F(RecordFolderCheck, ALinkWithAFramesNameIsRefusedAndItsTargetKept) {
    const fs::path outside = dir_ / "outside.txt";
    write_file(outside, "precious");
    const fs::path rec = dir_ / "rec";
    fs::create_directories(rec);
    fs::create_symlink(outside, rec / "0001.txt");
    EXPECT_THROW(Recorder(rec, write_page_png), std::runtime_error);
    EXPECT_EQ(read_file(outside), "precious");
    EXPECT_FALSE(fs::exists(rec / "events.txt"));
}

TEST_F(RecordFolderCheck, AnEventsFileOfOneEndlessLineIsRefusedAtOnce) {
    // 64 GiB without a line end (a sparse file: nothing is on the disk): the check reads
    // no further than the longest line the recorder writes, not the whole 64 GiB.
    const fs::path events = dir_ / "events.txt";
    write_file(events, "frame 0001 text\n");
    fs::resize_file(events, std::uintmax_t{64} << 30);
    try {
        Recorder r(dir_.path(), write_page_png);
        ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind(events.string() + " is not the events of a recording", 0), 0u)
            << e.what();
    }
    EXPECT_EQ(fs::file_size(events), std::uintmax_t{64} << 30);
}

TEST_F(RecordFolderCheck, ALinkNamedEventsIsRefusedAndTheRecordingItPointsToKept) {
    const fs::path other = dir_ / "other";
    record(other, {"7", "8"});
    const auto earlier = snapshot(other);
    const fs::path rec = dir_ / "rec";
    fs::create_directories(rec);
    fs::create_symlink(other / "events.txt", rec / "events.txt");
    try {
        ScriptFrontend fe({"9"});
        Recorder r(rec, write_page_png);
        Console console(fe, &r);
        console.read_line();
        r.end(0);
        ADD_FAILURE() << "a link named events.txt taken";
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(snapshot(other), earlier);
    EXPECT_TRUE(fs::is_symlink(rec / "events.txt"));
}

TEST_F(RecordFolderCheck, OtherFilesBesideARecordingAreKept) {
    write_file(dir_ / "notes.txt", "mine");
    write_file(dir_ / "00001.txt", "not a name of ours");
    record(dir_.path(), {"7", "8"});
    record(dir_.path(), {"9"});
    EXPECT_EQ(read_file(dir_ / "notes.txt"), "mine");
    EXPECT_EQ(read_file(dir_ / "00001.txt"), "not a name of ours");
    EXPECT_FALSE(fs::exists(dir_ / "0002.txt"));
    EXPECT_EQ(read_file(dir_ / "events.txt"), "frame 0001 text\ninput 9\nend 0\n");
}

TEST_F(RecordFolderCheck, AnEarlierRecordingStaysUntilTheFirstFrameOfTheNewOne) {
    record(dir_.path(), {"7", "8"});
    const auto earlier = snapshot(dir_.path());
    {
        Recorder rec(dir_.path(), write_page_png);  // a run that ends before its first frame
    }
    EXPECT_EQ(snapshot(dir_.path()), earlier);
    {
        Recorder rec(dir_.path(), write_page_png);  // the front end could not start
        EXPECT_EQ(rec.end(101), "");
    }
    EXPECT_EQ(snapshot(dir_.path()), earlier);
}

TEST_F(RecordFolderCheck, ASecondRecordingIntoTheFolderIsRefusedWhileTheFirstRuns) {
    std::optional<Recorder> first(std::in_place, dir_.path(), write_page_png);
    ScriptFrontend fe({"7"});
    Console console(fe, &*first);
    console.read_line();
    try {
        Recorder second(dir_.path(), write_page_png);
        ADD_FAILURE() << "two recordings into one folder";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  dir_.path().string() + " is being recorded into by another q4");
    }
    EXPECT_EQ(first->end(0), "");
    EXPECT_EQ(read_file(dir_ / "events.txt"), "frame 0001 text\ninput 7\nend 0\n");
    first.reset();
    EXPECT_NO_THROW(Recorder(dir_.path(), write_page_png)) << "the lock outlived its run";
}

TEST(RecordedFrames, TheEventsTheRecorderWritesAndNothingElse) {
    testing::TempDir dir;
    struct Case {
        std::string events;
        std::optional<int> frames;
    };
    const std::string long_input = "input " + std::string(255, 'x');
    const std::string too_long = "input " + std::string(4 * 255 + 1, 'x');
    const Case cases[] = {
        {"", 0},
        {"frame 0001 text\n", 1},
        {"frame 0001 text\ninput 7\nbeep 300 500\nframe 0002 graphics\ninput \nend 0\n", 2},
        {"frame 0001 text\ninput 7\nend 74", 1},  // the last line end not written
        {long_input + "\n", 0},
        {too_long + "\n", std::nullopt},
        {"frame 0001 text\nend 0\nend 0\n", std::nullopt},
        {"frame 0001 picture\n", std::nullopt},
        {"frame 1 text\n", std::nullopt},
        {"frame 0001 text\nframe 0003 text\n", std::nullopt},
        {"beep loud\n", std::nullopt},
        {"end\n", std::nullopt},
        {"Dear diary\n", std::nullopt},
        {std::string(100000, '\0'), std::nullopt},
    };
    for (const Case& c : cases) {
        write_file(dir / "events.txt", c.events);
        EXPECT_EQ(recorded_frames(dir / "events.txt"), c.frames) << c.events.substr(0, 80);
    }
}

TEST(RecordedFrames, TheNamesOfFrames) {
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    for (const Case& c : {Case{"0001.txt", 1}, Case{"0042.attr", 42}, Case{"9999.png", 9999},
                          Case{"10000.png", 10000}, Case{"2024.txt", 2024},
                          Case{"00001.txt", std::nullopt}, Case{"001.txt", std::nullopt},
                          Case{"0001.jpg", std::nullopt}, Case{"0001", std::nullopt},
                          Case{"events.txt", std::nullopt}, Case{"0001.txt.bak", std::nullopt},
                          Case{"12a4.png", std::nullopt}})
        EXPECT_EQ(frame_number(c.name), c.number) << c.name;
}

}  // namespace
}  // namespace q4
