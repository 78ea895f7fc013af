#include "platform/console.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/program_exit.hpp"
#include "platform/script_frontend.hpp"
#include "platform/utf8.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("q4-console-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(Console, ReadLineEchoesInTheCurrentAttributeAndMovesToNextRow) {
    ScriptFrontend fe({"ы7"});
    Console c(fe, nullptr);
    c.text().set_attr(0x4E);
    c.text().go_to(5, 3);
    EXPECT_EQ(c.read_line(), "ы7");
    EXPECT_EQ(c.text().text_at(5, 3, 2), "ы7");
    EXPECT_EQ(c.text().cell(5, 3).attr, 0x4E);
    EXPECT_EQ(c.text().where_x(), 1);
    EXPECT_EQ(c.text().where_y(), 4);
}

// A front end that types keys given one by one, Backspace included.
class KeyFrontend : public ScriptFrontend {
public:
    explicit KeyFrontend(std::vector<Key> keys) : ScriptFrontend({}), keys_(std::move(keys)) {}
    Key read_key() override {
        if (next_ == keys_.size()) throw ProgramExit{3, "q4: script ended"};
        return keys_[next_++];
    }

private:
    std::vector<Key> keys_;
    std::size_t next_ = 0;
};

TEST(Console, BackspaceCorrectsAndTheLineStopsAt255Characters) {
    std::vector<Key> keys{{Key::Kind::Char, U'a'}, {Key::Kind::Char, U'b'},
                          {Key::Kind::Backspace, 0}, {Key::Kind::Backspace, 0},
                          {Key::Kind::Backspace, 0}, {Key::Kind::Char, U'c'}};
    for (int i = 0; i < 300; ++i) keys.push_back({Key::Kind::Char, U'x'});
    keys.push_back({Key::Kind::Enter, 0});
    KeyFrontend fe(keys);
    Console c(fe, nullptr);
    const std::string line = c.read_line();
    EXPECT_EQ(line.size(), 255u);
    EXPECT_EQ(line.substr(0, 2), "cx");
}

TEST(Console, ControlCharactersAreNeitherEchoedNorKept) {
    // C0, DEL and C1 (U+009B would start a command in a terminal); what follows them is
    // typed as usual, and printable neighbours of the C1 range are kept.
    const std::u32string typed = U"a\x07" U"b\x1b[c\x7f" U"d\x80\x85\x9b\x9f" U"e\xa0\xff" U"Ж";
    std::vector<Key> keys;
    for (const char32_t ch : typed) keys.push_back({Key::Kind::Char, ch});
    keys.push_back({Key::Kind::Enter, 0});
    KeyFrontend fe(keys);
    Console c(fe, nullptr);
    c.text().go_to(1, 1);
    const std::string want = utf8_encode(U"ab[cde\xa0\xff" U"Ж");
    EXPECT_EQ(c.read_line(), want);
    EXPECT_EQ(c.text().text_at(1, 1, 9), want);
    EXPECT_EQ(c.text().cell(10, 1).ch, U' ');
}

// Keeps the visible page of every raster shown while a line is typed.
class RasterWatchingFrontend : public KeyFrontend {
public:
    using KeyFrontend::KeyFrontend;
    void show_raster(const Raster& r) override { shown.push_back(r.page(r.visible_page())); }
    std::vector<std::vector<std::uint8_t>> shown;
};

TEST(Console, TypingOnTheGraphicsScreenIsDrawnAtTheCursorAndTakenOffAtTheEnd) {
    RasterWatchingFrontend fe({{Key::Kind::Char, U'y'}, {Key::Kind::Char, U'z'},
                               {Key::Kind::Backspace, 0}, {Key::Kind::Enter, 0}});
    Console c(fe, nullptr);
    c.graphics_open();
    Raster& r = c.raster();
    r.set_color(15);
    r.line(0, 4, 639, 4);  // a picture line under the cells the echo uses
    const std::vector<std::uint8_t> picture = r.page(0);
    c.text().set_attr(0x1E);
    c.text().go_to(3, 2);
    fe.shown.clear();
    EXPECT_EQ(c.read_line(), "y");

    // Each state of the line is shown: "y", "yz", "y" again, then the picture alone.
    ASSERT_GE(fe.shown.size(), 4u);
    auto cell_pixels = [](const std::vector<std::uint8_t>& page, int col, int row) {
        std::vector<std::uint8_t> px;
        for (int y = (row - 1) * 8; y < row * 8; ++y)
            for (int x = (col - 1) * 8; x < col * 8; ++x)
                px.push_back(page[static_cast<std::size_t>(y * Raster::kWidth + x)]);
        return px;
    };
    Raster glyphs;
    glyphs.put_glyph(0, 16, 8, U'y', 14, 1);
    glyphs.put_glyph(0, 24, 8, U'z', 14, 1);
    const auto& after_y = fe.shown[fe.shown.size() - 4];
    const auto& after_z = fe.shown[fe.shown.size() - 3];
    const auto& after_bs = fe.shown[fe.shown.size() - 2];
    EXPECT_EQ(cell_pixels(after_y, 3, 2), cell_pixels(glyphs.page(0), 3, 2));
    EXPECT_EQ(cell_pixels(after_z, 4, 2), cell_pixels(glyphs.page(0), 4, 2));
    EXPECT_EQ(cell_pixels(after_bs, 4, 2), cell_pixels(picture, 4, 2));
    EXPECT_EQ(fe.shown.back(), picture);
    EXPECT_EQ(r.page(0), picture);
}

TEST(Console, TypingOnThePictureWrapsToTheNextRowAndLeavesThePictureWhole) {
    // From column 78 of row 24: "abc" ends row 24, "de" goes on in row 25; Backspace takes
    // "de" off row 25 again, with the picture under it back.
    std::vector<Key> keys;
    for (char32_t ch : std::u32string(U"abcde")) keys.push_back({Key::Kind::Char, ch});
    for (int i = 0; i < 3; ++i) keys.push_back({Key::Kind::Backspace, 0});
    keys.push_back({Key::Kind::Enter, 0});
    RasterWatchingFrontend fe(keys);
    Console c(fe, nullptr);
    c.graphics_open();
    Raster& r = c.raster();
    r.set_color(12);
    r.line(0, 187, 639, 187);  // under row 24
    r.line(0, 197, 639, 197);  // under row 25
    const std::vector<std::uint8_t> picture = r.page(0);
    c.text().set_attr(0x1E);
    c.text().go_to(78, 24);
    fe.shown.clear();
    EXPECT_EQ(c.read_line(), "ab");

    Raster glyphs;
    glyphs.put_glyph(0, 79 * 8, 23 * 8, U'c', 14, 1);
    glyphs.put_glyph(0, 0, 24 * 8, U'd', 14, 1);
    auto rows = [](const std::vector<std::uint8_t>& page, int text_row) {
        return std::vector<std::uint8_t>(page.begin() + (text_row - 1) * 8 * Raster::kWidth,
                                         page.begin() + text_row * 8 * Raster::kWidth);
    };
    auto cell = [](const std::vector<std::uint8_t>& page, int col, int row) {
        std::vector<std::uint8_t> px;
        for (int y = (row - 1) * 8; y < row * 8; ++y)
            for (int x = (col - 1) * 8; x < col * 8; ++x)
                px.push_back(page[static_cast<std::size_t>(y * Raster::kWidth + x)]);
        return px;
    };
    ASSERT_GE(fe.shown.size(), 9u);
    const auto& after_e = fe.shown[fe.shown.size() - 5];
    const auto& after_third_bs = fe.shown[fe.shown.size() - 2];
    EXPECT_EQ(cell(after_e, 80, 24), cell(glyphs.page(0), 80, 24));
    EXPECT_EQ(cell(after_e, 1, 25), cell(glyphs.page(0), 1, 25));
    EXPECT_EQ(rows(after_third_bs, 25), rows(picture, 25));
    EXPECT_EQ(cell(after_third_bs, 80, 24), cell(picture, 80, 24));
    EXPECT_EQ(fe.shown.back(), picture);
    EXPECT_EQ(r.page(0), picture);
}

TEST(Console, ScriptEndsWithStatusThreeWhenALineIsWantedAndNoneIsLeft) {
    ScriptFrontend fe({"only"});
    Console c(fe, nullptr);
    EXPECT_TRUE(c.key_pressed());
    EXPECT_EQ(c.read_line(), "only");
    try {
        c.read_line();
        FAIL() << "no line was left";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 3);
        EXPECT_EQ(e.message, "q4: script ended");
    }
}

TEST(Console, LongScriptLinesAreCutTo255) {
    ScriptFrontend fe({std::string(300, 'z')});
    Console c(fe, nullptr);
    EXPECT_EQ(c.read_line().size(), 255u);
}

TEST(Console, ScriptFileOneTypedLinePerLine) {
    TempDir dir;
    fs::create_directories(dir.path);
    struct Case {
        const char* bytes;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{"7\ny", {"7", "y"}}, Case{"7\ny\n", {"7", "y"}},
                          Case{"\r\n7\r\n\r\n", {"", "7", ""}}, Case{"", {}},
                          Case{"\n", {""}}}) {
        std::ofstream(dir.path / "s.txt", std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(ScriptFrontend::read_script(dir.path / "s.txt"), c.lines) << c.bytes;
    }
    // Neither a missing file nor a folder may pass for a script that ran out at once.
    EXPECT_THROW(ScriptFrontend::read_script(dir.path / "missing.txt"), std::runtime_error);
    EXPECT_THROW(ScriptFrontend::read_script(dir.path), std::runtime_error);
}

TEST(Console, AScriptFileIsTypedAsItIsRead) {
    TempDir dir;
    fs::create_directories(dir.path);
    std::string huge;
    for (int i = 0; i < 500'000; ++i) huge += "ж";  // 1 MB, just under the bound of a line
    std::ofstream(dir.path / "s.txt", std::ios::binary) << huge << "\r\n7\n\n";
    const auto fe = ScriptFrontend::from_file(dir.path / "s.txt");
    Console c(*fe, nullptr);
    std::string first;
    for (int i = 0; i < 255; ++i) first += "ж";
    EXPECT_EQ(c.read_line(), first);
    EXPECT_TRUE(c.key_pressed());
    EXPECT_EQ(c.read_line(), "7");
    EXPECT_EQ(c.read_line(), "");
    try {
        c.key_pressed();
        FAIL() << "no line was left";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 3);
    }
    EXPECT_THROW(ScriptFrontend::from_file(dir.path / "missing.txt"), std::runtime_error);
}

TEST(Console, AScriptLineBeyondAMebibyteEndsTheRunAsNoScript) {
    TempDir dir;
    fs::create_directories(dir.path);
    std::ofstream(dir.path / "s.txt", std::ios::binary) << "7\n" << std::string((1 << 20) + 1, 'x') << "\n";
    const auto fe = ScriptFrontend::from_file(dir.path / "s.txt");
    Console c(*fe, nullptr);
    EXPECT_EQ(c.read_line(), "7");
    try {
        c.read_line();
        FAIL() << "a line of more than 1 MiB typed";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.message, "q4: --script " + (dir.path / "s.txt").string() +
                                 ": line 2 is longer than 1 MiB: not a script");
    }
}

TEST(Console, RecordsFramesBeforeEchoInputsBeepsAndTheEnd) {
    TempDir dir;
    {
        ScriptFrontend fe({"7", ""});
        Recorder rec(dir.path, write_page_png);
        Console c(fe, &rec);
        c.text().set_attr(0x1E);
        c.text().clear_window();
        c.text().write_text("Вариант:");
        c.read_line();
        c.sound(300);
        c.delay(500);
        c.no_sound();
        c.graphics_open();
        c.raster().set_background(1);
        c.raster().put_pixel(0, 0, 14);
        c.read_line();
        rec.end(0);
    }
    EXPECT_EQ(slurp(dir.path / "events.txt"),
              "frame 0001 text\ninput 7\nbeep 300 500\nframe 0002 graphics\ninput \nend 0\n");
    const std::string txt = slurp(dir.path / "0001.txt");
    EXPECT_EQ(txt.substr(0, txt.find('\n')), "Вариант:" + std::string(72, ' '));
    EXPECT_EQ(std::count(txt.begin(), txt.end(), '\n'), 25);
    const std::string attr = slurp(dir.path / "0001.attr");
    EXPECT_EQ(attr.size(), 25u * 161u);
    EXPECT_EQ(attr.substr(0, 4), "1e1e");
    EXPECT_TRUE(fs::exists(dir.path / "0002.png"));
    EXPECT_GT(fs::file_size(dir.path / "0002.png"), 50u);
}

}  // namespace
}  // namespace q4

namespace q4 {
namespace {

TEST(Recorder, ANewRecordingReplacesAnEarlierOneInTheSameFolder) {
    TempDir dir;
    fs::create_directories(dir.path);
    {
        ScriptFrontend fe({"7", "8", "9"});
        Recorder rec(dir.path, write_page_png);
        Console c(fe, &rec);
        for (int i = 0; i < 3; ++i) c.read_line();
        rec.end(0);
    }
    std::ofstream(dir.path / "0004.txt") << "a frame of a run killed before its line";
    std::ofstream(dir.path / "notes.txt") << "mine";
    {
        ScriptFrontend fe({""});
        Recorder rec(dir.path, write_page_png);
        Console c(fe, &rec);
        c.read_line();
        rec.end(0);
    }
    EXPECT_EQ(slurp(dir.path / "events.txt"), "frame 0001 text\ninput \nend 0\n");
    for (const char* gone : {"0002.txt", "0002.attr", "0003.txt", "0003.attr", "0004.txt"})
        EXPECT_FALSE(fs::exists(dir.path / gone)) << gone;
    EXPECT_EQ(slurp(dir.path / "notes.txt"), "mine");
}

}  // namespace
}  // namespace q4
