#include "printer/printer_dialog.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "printer/printer_channel.hpp"
#include "support/protocol_text.hpp"
#include "support/scripted_run.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;
using testing::area_attr;
using testing::asks_bodies;
using testing::asks_printer_on;
using testing::asks_whether_to_print;
using testing::find_frame;
using testing::screens_from;
using testing::ScriptedRun;
using testing::shows;
using testing::text_at;

const std::string kHeader = testing::protocol_head(7);

const testing::ScreenTest kNotConnected =
    shows(19, 10, "Принтер не подключен. Подключите принтер.");
const testing::ScreenTest kNotOnLine = shows(21, 9, "Клавиша \"ON LINE\" на панели принтера");

TEST(PrinterQuestion, LayoutOfTheQuestionAndOfTheSwitchOnRequest) {
    ScriptedRun r({"", "7", "y", "", "n"});  // "n" leaves at the body choice
    EXPECT_EQ(r.finish(), 0);
    ASSERT_TRUE(screens_from(r, asks_whether_to_print, {asks_printer_on, asks_bodies}));
    const int question = find_frame(r, asks_whether_to_print);
    const TextScreen& q = r.frame(question);
    EXPECT_TRUE(area_attr(q, 16, 10, 63, 15, 0x3F));
    EXPECT_TRUE(area_attr(q, 1, 1, 80, 9, 0x1E));
    EXPECT_TRUE(area_attr(q, 1, 16, 80, 25, 0x1E));
    EXPECT_EQ(q.text_at(20, 10, 44), std::string(44, ' '));
    EXPECT_TRUE(text_at(q, 20, 11, "Если во время работы программы Вы будете", 0x3F));
    EXPECT_TRUE(text_at(q, 20, 12, "использовать  принтер,  нажмите  клавишу", 0x3F));
    EXPECT_TRUE(text_at(q, 20, 13, "\"y\", затем \"ENTER\". В  противном  случае", 0x3F));
    EXPECT_TRUE(text_at(q, 20, 14, "нажмите \"ENTER\".", 0x3F));

    const TextScreen& on = r.frame(question + 1);
    EXPECT_TRUE(area_attr(on, 19, 9, 57, 13, 0x3F));
    EXPECT_TRUE(area_attr(on, 19, 15, 57, 15, 0x3F));
    EXPECT_TRUE(text_at(on, 23, 10, "Включите принтер. Если  клавиша", 0x3F));
    EXPECT_TRUE(text_at(on, 23, 11, "\"ON LINE\" на панели принтера не", 0x3F));
    EXPECT_TRUE(text_at(on, 23, 12, "находится в активном положении,", 0x3F));
    EXPECT_TRUE(text_at(on, 23, 13, "то нажмите ее. После этого наж-", 0x3F));
    EXPECT_TRUE(text_at(on, 23, 14, "мите  ", 0x3F));
    EXPECT_TRUE(text_at(on, 29, 14, "\"ENTER\"", 0xBF));
    EXPECT_TRUE(text_at(on, 36, 14, ".", 0x3F));
    EXPECT_EQ(on.cursor_row(), 15);
}

// The web page's printer: the protocol stays in the page, so the switch-on request says
// where it goes instead, in the same panel, and the header is printed as usual.
TEST(PrinterQuestion, AProtocolKeptInThePageIsAnnouncedInsteadOfAPrinter) {
    struct PagePrinter : testing::MemoryPrinter {
        ProtocolPlace place() const override { return ProtocolPlace::Page; }
    } page;
    ScriptedRun r({"", "7", "y", "", "n"}, "/nonexistent/q-4.dat", &page);
    EXPECT_EQ(r.finish(), 0);
    // The announcement stands where the switch-on request would.
    ASSERT_TRUE(screens_from(r, asks_whether_to_print, {shows(23, 10, "Протокол"), asks_bodies}));
    const TextScreen& on = r.frame(find_frame(r, asks_whether_to_print) + 1);
    EXPECT_FALSE(asks_printer_on(on));
    EXPECT_TRUE(area_attr(on, 19, 9, 57, 13, 0x3F));
    EXPECT_TRUE(text_at(on, 23, 10, "Протокол будет собираться на этой", 0x3F));
    EXPECT_TRUE(text_at(on, 23, 11, "странице: кнопки под экраном со-", 0x3F));
    EXPECT_TRUE(text_at(on, 23, 12, "хранят его в файл или напечатают", 0x3F));
    EXPECT_TRUE(text_at(on, 23, 13, "в любой момент работы. Для про-", 0x3F));
    EXPECT_TRUE(text_at(on, 23, 14, "должения нажмите  ", 0x3F));
    EXPECT_TRUE(text_at(on, 41, 14, "\"ENTER\"", 0xBF));
    EXPECT_TRUE(text_at(on, 48, 14, ".", 0x3F));
    EXPECT_EQ(on.cursor_row(), 15);
    EXPECT_EQ(page.written, kHeader + testing::kEndLeft);
}

// Answered "no", the page keeps the protocol all the same, without the panel about it.
TEST(PrinterQuestion, AProtocolKeptInThePageIsKeptAfterNoToo) {
    struct PagePrinter : testing::MemoryPrinter {
        ProtocolPlace place() const override { return ProtocolPlace::Page; }
    } page;
    ScriptedRun r({"", "7", "", "n"}, "/nonexistent/q-4.dat", &page);
    EXPECT_EQ(r.finish(), 0);
    EXPECT_TRUE(r.run.model.PrintResults);
    EXPECT_TRUE(screens_from(r, asks_whether_to_print, {asks_bodies}));
    EXPECT_EQ(page.written, kHeader + testing::kEndLeft);
}

TEST(PrinterQuestion, TheFourFormsOfYesTurnPrintingOn) {
    for (const char* yes : {"y", "Y", "н", "Н"}) {
        ScriptedRun r({"", "7", yes, "", "n"});
        EXPECT_EQ(r.finish(), 0);
        EXPECT_TRUE(r.run.model.PrintResults) << yes;
        EXPECT_TRUE(screens_from(r, asks_whether_to_print, {asks_printer_on, asks_bodies}))
            << yes;
        EXPECT_EQ(r.memory_printer.written, kHeader + testing::kEndLeft) << yes;
    }
}

TEST(PrinterQuestion, EveryOtherLineMeansNoPrintingAndNothingPrinted) {
    for (const char* no : {"", "yy", " y", "y ", "n", "д"}) {
        ScriptedRun r({"", "7", no, "n"});
        EXPECT_EQ(r.finish(), 0) << no;
        EXPECT_FALSE(r.run.model.PrintResults);
        EXPECT_TRUE(screens_from(r, asks_whether_to_print, {asks_bodies})) << no;
        EXPECT_EQ(r.memory_printer.status_calls, 0);
        EXPECT_EQ(r.memory_printer.written, "");
    }
}

TEST(WaitForPrinter, NotConnectedThenReady) {
    ScriptedRun r({"", "7", "y", "", "", "n"});
    r.memory_printer.statuses = {PrinterState::NotConnected};
    EXPECT_EQ(r.finish(), 0);
    ASSERT_TRUE(screens_from(r, asks_printer_on, {kNotConnected, asks_bodies}));
    const TextScreen& s = r.frame(find_frame(r, kNotConnected));
    EXPECT_TRUE(area_attr(s, 15, 9, 63, 10, 0x3F));
    EXPECT_TRUE(area_attr(s, 15, 12, 63, 13, 0x3F));
    EXPECT_TRUE(text_at(s, 19, 10, "Принтер не подключен. Подключите принтер.", 0x3F));
    EXPECT_TRUE(text_at(s, 19, 11, "После этого нажмите  ", 0x3F));
    EXPECT_TRUE(text_at(s, 40, 11, "\"ENTER\"", 0xBF));
    EXPECT_TRUE(text_at(s, 47, 11, ".", 0x3F));
    EXPECT_TRUE(text_at(s, 11, 15, "Для выхода из программы нажмите клавишу \"n\", затем \"ENTER\"",
                        0x1E));
    EXPECT_EQ(r.memory_printer.written, kHeader + testing::kEndLeft);
}

TEST(WaitForPrinter, NotOnLineThenReadyWhileTheMessageIsShown) {
    ScriptedRun r({"", "7", "y", "", "", "n"});
    // Not "not connected", then "not on line".
    r.memory_printer.statuses = {PrinterState::Ready, PrinterState::NotOnLine};
    EXPECT_EQ(r.finish(), 0);
    ASSERT_TRUE(screens_from(r, asks_printer_on, {kNotOnLine, asks_bodies}));
    const TextScreen& s = r.frame(find_frame(r, kNotOnLine));
    EXPECT_TRUE(area_attr(s, 17, 8, 60, 10, 0x3F));
    EXPECT_TRUE(text_at(s, 21, 9, "Клавиша \"ON LINE\" на панели принтера", 0x3F));
    EXPECT_TRUE(text_at(s, 21, 10, "находится не в  активном  положении.", 0x3F));
    EXPECT_TRUE(text_at(s, 21, 11, "Нажмите  клавишу  \"ON LINE\".  После", 0x3F));
    EXPECT_TRUE(text_at(s, 21, 12, "этого нажмите  ", 0x3F));
    EXPECT_TRUE(text_at(s, 36, 12, "\"ENTER\"", 0xBF));
    EXPECT_TRUE(text_at(s, 43, 12, ".", 0x3F));
    EXPECT_TRUE(text_at(s, 11, 15, "Для выхода из программы нажмите клавишу \"n\", затем \"ENTER\"",
                        0x1E));
    EXPECT_EQ(r.memory_printer.written, kHeader + testing::kEndLeft);
}

TEST(WaitForPrinter, LeavingWithNPrintsNothingAndNamesTheBlockThatWaited) {
    for (const char* leave : {"n", "Т"}) {
        ScriptedRun r({"", "7", "y", "", leave, "never"});
        r.memory_printer.fallback = PrinterState::NotOnLine;
        EXPECT_EQ(r.finish(), 74);
        EXPECT_EQ(r.message,
                  "q4: the protocol misses the block \"Вариант  7.\": the printer is not on line");
        EXPECT_TRUE(screens_from(r, asks_printer_on, {kNotOnLine})) << leave;
        EXPECT_EQ(r.memory_printer.written, "");
        EXPECT_TRUE(area_attr(r.console.text(), 1, 1, 80, 25, 0x1E));
    }
}

TEST(WaitForPrinter, AStatusThatChangesWithinOneRoundIsAPrinterError) {
    ScriptedRun r({"", "7", "y", "", "", "never"});
    r.memory_printer.statuses = {PrinterState::Ready, PrinterState::Ready,
                                 PrinterState::NotOnLine};
    EXPECT_EQ(r.finish(), 74);
    EXPECT_EQ(r.message, "q4: the protocol misses the block \"Вариант  7.\": printer error");
    const testing::ScreenTest printer_error = shows(24, 12, "Ошибка при работе печатающего");
    ASSERT_TRUE(screens_from(r, asks_printer_on, {printer_error}));
    const TextScreen& s = r.frame(find_frame(r, printer_error));
    EXPECT_TRUE(area_attr(s, 18, 11, 58, 12, 0x4E));
    EXPECT_TRUE(area_attr(s, 18, 14, 58, 14, 0x4E));
    EXPECT_TRUE(area_attr(s, 1, 1, 80, 10, 0x1E));
    EXPECT_TRUE(text_at(s, 24, 12, "Ошибка при работе печатающего", 0x4E));
    EXPECT_TRUE(text_at(s, 24, 13, "устройства. Нажмите  ", 0x4E));
    EXPECT_TRUE(text_at(s, 45, 13, "\"ENTER\"", 0xCE));
    EXPECT_TRUE(text_at(s, 52, 13, ".", 0x4E));
    EXPECT_EQ(r.beeps(), 1);
    EXPECT_EQ(r.events()[r.events().size() - 3], "beep 300 500");
    EXPECT_EQ(r.memory_printer.written, "");
    EXPECT_EQ(r.memory_printer.status_calls, 3);
}

class ProtocolFile : public ::testing::Test {
protected:
    testing::TempDir dir_;
};

TEST_F(ProtocolFile, HeaderIsWrittenFlushedAndAppended) {
    const fs::path file = dir_ / "protocol.txt";
    {
        std::ofstream(file) << "earlier run\n";
    }
    FilePrinter printer(file);
    ScriptedRun r({"", "7", "Y", "", "n"}, "/nonexistent/q-4.dat", &printer);
    EXPECT_EQ(r.finish(), 0);
    // Read while the printer is still open: what was printed is on disk already.
    EXPECT_EQ(testing::read_file(file), std::string("earlier run\n") + kHeader + testing::kEndLeft);
}

TEST_F(ProtocolFile, NoPrintingLeavesNoFile) {
    const fs::path file = dir_ / "protocol.txt";
    FilePrinter printer(file);
    ScriptedRun r({"", "7", "", "n"}, "/nonexistent/q-4.dat", &printer);
    EXPECT_EQ(r.finish(), 0);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(ProtocolFile, AFileInAMissingFolderIsAPrinterNotConnected) {
    const fs::path file = dir_ / "missing" / "protocol.txt";
    FilePrinter printer(file);
    ScriptedRun r({"", "7", "y", "", "", "n"}, "/nonexistent/q-4.dat", &printer);
    EXPECT_EQ(r.finish(), 74);  // left there: the header is missing
    ASSERT_TRUE(screens_from(r, asks_printer_on, {kNotConnected, kNotConnected}));
    for (int n = find_frame(r, kNotConnected); n <= r.frames(); ++n)
        EXPECT_TRUE(text_at(r.frame(n), 19, 10, "Принтер не подключен. Подключите принтер.", 0x3F));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(ProtocolFile, AFileThatCannotBeOpenedIsAPrinterNotOnLine) {
    const fs::path file = dir_ / "a-folder";
    fs::create_directories(file);
    FilePrinter printer(file);
    ScriptedRun r({"", "7", "y", "", "n"}, "/nonexistent/q-4.dat", &printer);
    EXPECT_EQ(r.finish(), 74);  // left there: the header is missing
    ASSERT_TRUE(screens_from(r, asks_printer_on, {kNotOnLine}));
    EXPECT_TRUE(
        text_at(r.frame(r.frames()), 21, 9, "Клавиша \"ON LINE\" на панели принтера", 0x3F));
}

// The name of the protocol taken from under an open run (removed, or renamed away as a
// tool that rotates logs or an editor that saves by renaming does): the blocks after it
// must still reach a file of that name, or fail, never vanish into the file that no name
// leads to any more while the run reports them printed.
TEST_F(ProtocolFile, ABlockAfterTheNameWasTakenAwayIsPrintedThereOrFails) {
    for (const bool renamed : {true, false}) {
        const fs::path file = dir_ / "protocol.txt";
        fs::remove(file);
        fs::remove(dir_ / "protocol.old");
        FilePrinter p(file);
        ASSERT_EQ(p.status(), PrinterState::Ready);
        p.begin_block();
        p.write("first\n");
        p.flush();
        ASSERT_EQ(p.fault(), 0);
        if (renamed)
            fs::rename(file, dir_ / "protocol.old");
        else
            fs::remove(file);
        ASSERT_EQ(p.status(), PrinterState::Ready);
        p.begin_block();
        p.write("second\n");
        p.flush();
        const std::string now = testing::read_file(file);
        EXPECT_TRUE(p.fault() != 0 || now.find("second\n") != std::string::npos)
            << (renamed ? "renamed" : "removed") << ": the block was reported printed, but "
            << file << " holds \"" << now << "\"";
        p.cut_block();
        p.finish();
    }
}

// An editor that saves by renaming, or a tool that rotates logs, puts a new file under
// the name: the blocks after it go to that file, and the moved one keeps what it had.
TEST_F(ProtocolFile, ABlockAfterANewFileTookTheNameGoesToTheNewFile) {
    const fs::path file = dir_ / "protocol.txt";
    FilePrinter p(file);
    // The fault of one block printed as the run prints it.
    const auto print = [&p](std::string_view block) {
        if (p.status() != PrinterState::Ready) return -1;
        p.begin_block();
        p.write(block);
        p.flush();
        return p.fault();
    };
    ASSERT_EQ(print("first\n"), 0);
    fs::rename(file, dir_ / "protocol.old");
    { std::ofstream(file) << "saved\n"; }
    EXPECT_EQ(print("second\n"), 0);
    EXPECT_EQ(p.finish(), "");
    EXPECT_EQ(testing::read_file(file), "saved\nsecond\n");
    EXPECT_EQ(testing::read_file(dir_ / "protocol.old"), "first\n");
}

}  // namespace
}  // namespace q4
