/*
 * Checks what the user and the caller see when a block of the protocol cannot be written. Scripted
 * keys drive the main flow or the print functions against a printer port, and the tests then
 * compare the screens, the exit status and message, and the bytes the port ended up with. The
 * first port is an in-memory file whose writes fail on demand; later tests use FilePrinter on a
 * device, a FIFO and a regular file. A port is used in a fixed order: status, begin_block, write
 * and flush, with fault read afterwards and cut_block undoing a failed block before it is begun
 * again.
 */
#include "printer/print_output.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "mainflow/main_flow.hpp"
#include "platform/script_frontend.hpp"
#include "printer/printer_channel.hpp"
#include "printer/printer_dialog.hpp"
#include "support/protocol_text.hpp"
#include "support/scripted_run.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

using testing::area_attr;
using testing::asks_bodies;
using testing::asks_printer_on;
using testing::find_frame;
using testing::screens_from;
using testing::ScriptedRun;
using testing::text_at;

// The 7 has to match the variant typed in kPrintingOn, or the expected file contents no longer fit
// the run.
const std::string kHeader = testing::protocol_head(7);
// These answers take the main flow up to its first protocol block. Lines that a test appends
// therefore answer the fault panel or the readiness check first, and the body choice only once the
// block is written.
const std::vector<std::string> kPrintingOn = {"", "7", "y", ""};

// A protocol file whose chosen writes fail after letting part of the block through.
class FlakyFile : public PrinterPort {
public:
    std::string content;
    // Together with failures this gives the half-open range [fail_from, fail_from + failures) of
    // write calls. With fail_from 2 and failures 1, write 1 passes, write 2 fails and write 3
    // passes.
    int fail_from = 0;  // the first write that fails (1-based), 0 for none
    int failures = 0;   // how many writes fail from there on
    std::size_t gets_through = 5;
    int error = ENOSPC;
    PrinterState status_after_fault = PrinterState::Ready;
    int writes = 0;

    PrinterState status() override {
        // The write count never goes down, so once the first failing write has happened this state
        // stays, even after the failures are used up. That lets a test make the printer vanish
        // between the fault panel and the retry.
        return writes >= fail_from && fail_from > 0 ? status_after_fault : PrinterState::Ready;
    }
    void begin_block() override {
        fault_ = 0;
        // Remembers where the block starts, so that cut_block removes this block alone and keeps
        // what earlier blocks or an earlier run left.
        start_ = content.size();
    }
    void write(std::string_view utf8) override {
        // Failed calls count too, so each retry moves on through the failing range and gets out of
        // it in the end.
        ++writes;
        if (fail_from > 0 && writes >= fail_from && writes < fail_from + failures) {
            // A short prefix stays behind, as after a real partial write. If the caller left out
            // cut_block, these bytes would show up in the content that the tests compare.
            content += utf8.substr(0, gets_through);
            fault_ = error;
            return;
        }
        content += utf8;
    }
    // Nothing is buffered here: write has already stored the bytes and set the fault.
    void flush() override {}
    int fault() const override { return fault_; }
    void cut_block() override { content.resize(start_); }

private:
    std::size_t start_ = 0;
    int fault_ = 0;
};

// The list is taken by value, so the shared kPrintingOn is extended only in the copy.
std::vector<std::string> then(std::vector<std::string> lines, std::initializer_list<const char*> more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// Compares 40 screen columns, the full length of the heading, and not the reason line below it, so
// the panel is recognised for any error.
bool is_fault_panel(const TextScreen& s) {
    return s.text_at(21, 8, 40) == "Очередная часть протокола не напечатана:";
}

TEST(PrinterFault, ThePanelGivesTheReasonAndReadyWritesTheBlockAgainWhole) {
    FlakyFile file;
    file.content = "earlier run\n";
    // Write 1 fails and write 2 passes, so the one ENTER at the panel is enough and the \"n\" is
    // left for the body choice.
    file.fail_from = 1;
    file.failures = 1;
    ScriptedRun r(then(kPrintingOn, {"", "n"}), "/nonexistent/q-4.dat", &file);  // n: bodies
    EXPECT_EQ(r.finish(), 0);
    ASSERT_TRUE(screens_from(r, asks_printer_on, {is_fault_panel, asks_bodies}));
    const TextScreen& s = r.frame(find_frame(r, is_fault_panel));
    // Row 12 is left out of both areas because \"ENTER\" stands there in an attribute of its own,
    // which is checked separately below.
    EXPECT_TRUE(area_attr(s, 17, 7, 62, 11, 0x3F));
    EXPECT_TRUE(area_attr(s, 17, 13, 62, 13, 0x3F));
    EXPECT_TRUE(area_attr(s, 1, 1, 80, 6, 0x1E));
    EXPECT_TRUE(text_at(s, 21, 8, "Очередная часть протокола не напечатана:", 0x3F));
    EXPECT_TRUE(text_at(s, 21, 9, "нет места на диске.", 0x3F));
    EXPECT_TRUE(text_at(s, 21, 10, "Устраните причину. Эта часть протокола", 0x3F));
    EXPECT_TRUE(text_at(s, 21, 11, "будет напечатана снова целиком. После", 0x3F));
    EXPECT_TRUE(text_at(s, 21, 12, "этого нажмите  ", 0x3F));
    // The text before it starts at column 21 and is 15 characters long with its two trailing
    // blanks, so the key name starts at 36; its 7 characters put the full stop at 43.
    EXPECT_TRUE(text_at(s, 36, 12, "\"ENTER\"", 0xBF));
    EXPECT_TRUE(text_at(s, 43, 12, ".", 0x3F));
    EXPECT_TRUE(text_at(s, 11, 15, "Для выхода из программы нажмите клавишу \"n\", затем \"ENTER\"",
                        0x1E));
    // The five bytes that got through were cut off before the block was written again.
    EXPECT_EQ(file.content, std::string("earlier run\n") + kHeader + testing::kEndLeft);
    EXPECT_EQ(file.writes, 3);  // the cut block, the block again, the end line
}

TEST(PrinterFault, AFaultThatLastsIsShownUntilItIsGone) {
    FlakyFile file;
    file.fail_from = 1;
    file.failures = 3;
    file.error = EIO;
    // Writes 1 to 3 fail, and each of the first three answers leads to another try, \"Y\" just
    // like a bare ENTER. Write 4 passes, and \"n\" is then read at the body choice.
    ScriptedRun r(then(kPrintingOn, {"", "", "Y", "n"}), "/nonexistent/q-4.dat", &file);
    EXPECT_EQ(r.finish(), 0);
    ASSERT_TRUE(screens_from(r, asks_printer_on,
                             {is_fault_panel, is_fault_panel, is_fault_panel, asks_bodies}));
    const int first = find_frame(r, is_fault_panel);
    for (int n : {first, first + 1, first + 2}) {
        EXPECT_TRUE(is_fault_panel(r.frame(n))) << n;
        EXPECT_TRUE(text_at(r.frame(n), 21, 9, "ошибка ввода-вывода.", 0x3F)) << n;
    }
    EXPECT_EQ(file.content, kHeader + testing::kEndLeft);
}

TEST(PrinterFault, LeavingEndsTheRunWithTheMissingBlockNamed) {
    // The second answer is the Cyrillic letter that shares a key with \"n\" on the Russian
    // keyboard layout, so leaving works without switching layouts.
    for (const char* leave : {"n", "Т"}) {
        FlakyFile file;
        file.content = "earlier run\n";
        file.fail_from = 1;
        file.failures = 9;
        // The empty line asks for one retry, which fails as well, and the next answer leaves at
        // the second panel. \"never\" is a spare line: a run that wrongly went on would find input
        // there and show further screens.
        ScriptedRun r(then(kPrintingOn, {"", leave, "never"}), "/nonexistent/q-4.dat", &file);
        EXPECT_EQ(r.finish(), 74) << leave;
        EXPECT_TRUE(screens_from(r, asks_printer_on, {is_fault_panel, is_fault_panel})) << leave;
        EXPECT_EQ(r.message,
                  "q4: the protocol misses the block \"Вариант  7.\": No space left on device");
        EXPECT_EQ(file.content, "earlier run\n");  // no half block
        // The whole screen is back to one attribute, so no part of the panel is left standing when
        // the run ends.
        EXPECT_TRUE(area_attr(r.console.text(), 1, 1, 80, 25, 0x1E));
    }
}

TEST(PrinterFault, LeavingAtTheReadinessCheckAfterAFaultStillMissesTheBlock) {
    FlakyFile file;
    file.fail_from = 1;
    file.failures = 1;
    // A second write would succeed, but the retry asks for the status first and does not get that
    // far. The message must still carry the error of the first write.
    file.status_after_fault = PrinterState::NotConnected;  // the file's folder has gone since
    ScriptedRun r(then(kPrintingOn, {"", "n"}), "/nonexistent/q-4.dat", &file);
    EXPECT_EQ(r.finish(), 74);
    ASSERT_TRUE(screens_from(r, asks_printer_on, {is_fault_panel, testing::any_screen}));
    EXPECT_TRUE(text_at(r.frame(r.frames()), 19, 10, "Принтер не подключен. Подключите принтер.",
                        0x3F));
    EXPECT_EQ(r.message,
              "q4: the protocol misses the block \"Вариант  7.\": No space left on device");
    EXPECT_EQ(file.content, "");
}

TEST(PrinterFault, LeavingAtTheReadinessCheckOfAPrinterNeverThereMissesTheBlock) {
    // A printing command that cannot be started, a protocol folder that does not exist:
    // the printer is not connected from the start, and no block is ever written.
    struct Unplugged : FlakyFile {
        PrinterState status() override { return PrinterState::NotConnected; }
    };
    const char* const leaves[] = {"n", nullptr};  // nullptr: the script ends there
    for (const char* leave : leaves) {
        SCOPED_TRACE(leave ? leave : "script ended");
        Unplugged printer;
        ScriptedRun r(leave ? then(kPrintingOn, {leave}) : kPrintingOn, "/nonexistent/q-4.dat",
                      &printer);
        const int status = r.finish();
        ASSERT_TRUE(text_at(r.frame(r.frames()), 19, 10,
                            "Принтер не подключен. Подключите принтер.", 0x3F));
        EXPECT_EQ(status, 74);
        // Only the start of the report is searched for, since a script that runs out puts a line
        // of its own in front of it.
        EXPECT_NE(r.message.find("q4: the protocol misses the block \"Вариант  7.\""),
                  std::string::npos)
            << r.message;
        EXPECT_EQ(printer.content, "");
    }
}

// The script's lines, then an end of the run as the front end gives it when they are used
// up: a closed window, a failed window, or (none given) the end of the script itself.
class EndingFrontend : public ScriptFrontend {
public:
    EndingFrontend(std::vector<std::string> lines, std::optional<ProgramExit> end)
        : ScriptFrontend(std::move(lines)), end_(std::move(end)) {}
    Key read_key() override {
        // The check comes before the base class reads, so the given end replaces the script's own.
        // Without one, the base class meets the end of the script itself.
        if (end_ && keys_left() == 0) throw *end_;
        return ScriptFrontend::read_key();
    }

private:
    std::optional<ProgramExit> end_;
};

TEST(PrinterFault, EveryOtherEndWithTheBlockUnwrittenMissesIt) {
    constexpr const char* kMissing =
        "q4: the protocol misses the block \"Вариант  7.\": No space left on device";
    struct Case {
        const char* what;
        std::optional<ProgramExit> end;
        bool at_readiness;  // the end comes at the readiness check after the fault panel
        int status;
        std::string message;
    };
    // An end with status 0 becomes 74 because a block is missing, while a status that already
    // tells of a failure is kept. A message that the end brings stays first, and the missing block
    // follows on a line of its own.
    const Case cases[] = {
        {"script ended", std::nullopt, false, 74, std::string("q4: script ended\n") + kMissing},
        {"window closed", ProgramExit{0, {}}, false, 74, kMissing},
        {"input ended", ProgramExit{0, {}}, true, 74, kMissing},
        {"script ended", std::nullopt, true, 74, std::string("q4: script ended\n") + kMissing},
        {"window failed", ProgramExit{kStatusInternal, "q4: the window failed: gone"}, false,
         kStatusInternal, std::string("q4: the window failed: gone\n") + kMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.at_readiness ? " at the readiness check" : ""));
        FlakyFile file;
        file.fail_from = 1;
        file.failures = 9;
        if (c.at_readiness) file.status_after_fault = PrinterState::NotOnLine;
        // With the extra empty line the panel is answered and the keys run out at the readiness
        // check, which reports NotOnLine by then. Without it they run out at the panel.
        EndingFrontend frontend(c.at_readiness ? then(kPrintingOn, {""}) : kPrintingOn, c.end);
        Console console(frontend, nullptr);
        q4::Run run(console, file);
        run.group_file = "/nonexistent/q-4.dat";
        // The -1 stays if run_main_flow returns without throwing, so a plain return cannot pass
        // for an expected exit.
        ProgramExit ended{-1, {}};
        try {
            run_main_flow(run);
        } catch (const ProgramExit& e) {
            ended = e;
        }
        EXPECT_EQ(ended.status, c.status);
        EXPECT_EQ(ended.message, c.message);
        EXPECT_EQ(file.content, "");  // no half block
    }
}

TEST(PrinterFault, TheReasonInPlainWords) {
    struct Case {
        int error;
        const char* words;
    };
    // Two errors may share one wording, as the full disk and the used-up quota do. An error
    // without words of its own is shown by its number, and ENOMEM is 12 on Linux.
    for (const Case& c : {Case{ENOSPC, "нет места на диске"}, Case{EDQUOT, "нет места на диске"},
                          Case{EIO, "ошибка ввода-вывода"},
                          Case{EPIPE, "команда печати прекратила работу"},
                          Case{EACCES, "нет права на запись"}, Case{EROFS, "диск защищен от записи"},
                          Case{EWOULDBLOCK, "файл протокола занят другой программой"},
                          Case{ETIMEDOUT, "команда печати не принимает протокол"},
                          Case{EFBIG, "файл протокола достиг предела размера"},
                          Case{ENOENT, "нет файла протокола или команды печати"},
                          Case{ENOMEM, "ошибка записи, код 12"}})
        EXPECT_EQ(printer_fault_reason(c.error), c.words) << c.error;
}

TEST(PrinterFault, EveryFormOfABlockIsChecked) {
    FlakyFile file;
    file.fail_from = 2;
    file.failures = 1;
    // Cyrillic letters take two bytes in UTF-8, so exactly one letter of the failing write gets
    // through and has to be cut off again.
    file.gets_through = 2;
    ScriptedRun r({""}, "/nonexistent/q-4.dat", &file);
    // The main flow, where printing is switched on by an answer, is not run here, so the switch is
    // set directly.
    r.run.model.PrintResults = true;
    print_block(r.run, std::vector<std::string>{"один", "два"});
    print_line(r.run, "три");  // fails once, written again after the ENTER
    print_text(r.run, "четыре");
    EXPECT_TRUE(testing::screens_are(r, {is_fault_panel}));
    EXPECT_EQ(file.content, "один\nдва\nтри\nчетыре");
}

TEST(PrinterFault, DevFullIsAFullDisk) {
    FilePrinter printer("/dev/full");
    // Every write to /dev/full fails with ENOSPC, so the retry after the empty line brings the
    // panel up again and \"n\" leaves there.
    ScriptedRun r(then(kPrintingOn, {"", "n"}), "/nonexistent/q-4.dat", &printer);
    EXPECT_EQ(r.finish(), 74);
    ASSERT_TRUE(screens_from(r, asks_printer_on, {is_fault_panel, is_fault_panel}));
    for (int n = find_frame(r, is_fault_panel); n <= r.frames(); ++n)
        EXPECT_TRUE(text_at(r.frame(n), 21, 9, "нет места на диске.", 0x3F)) << n;
    EXPECT_EQ(r.message,
              "q4: the protocol misses the block \"Вариант  7.\": No space left on device");
    EXPECT_EQ(printer.finish(), "");
}

// Regular files stop growing at a size limit for this process (EFBIG), which lets a
// block get partly through without a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process when a write goes past the limit. With the signal
        // ignored, the write returns EFBIG instead.
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. An unprivileged process could not raise the hard limit
        // again, and the destructor has to restore both values.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }
    // A copy would restore the limit and the signal handler a second time, possibly while another
    // object still relies on them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*old_handler_)(int) = SIG_DFL;
};

TEST(ProtocolFifo, AReaderGetsTheBlocksAndOneThatLeavesIsAFault) {
    testing::TempDir dir;
    const auto fifo = dir / "printer";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FilePrinter p(fifo);
    EXPECT_EQ(p.status(), PrinterState::NotOnLine);  // nobody reads yet
    // Without O_NONBLOCK this open would wait for a writer, and the only writer is this same
    // thread.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(p.status(), PrinterState::Ready);
    p.begin_block();
    p.write("    Вариант  7.\n");
    p.flush();
    EXPECT_EQ(p.fault(), 0);
    char got[64] = {};
    // One byte fewer than the buffer is read, so the zero that ends the string for the comparison
    // below is kept.
    EXPECT_GT(::read(reader, got, sizeof got - 1), 0);
    EXPECT_STREQ(got, "    Вариант  7.\n");
    ::close(reader);
    // The reader has gone: the block fails, and no SIGPIPE ends the run.
    p.begin_block();
    p.write("Группа:  ТМ-11\n");
    EXPECT_EQ(p.fault(), EPIPE);
    p.cut_block();
    EXPECT_EQ(p.finish(), "");
}

// A protocol file that holds an earlier run, and a block of 100 bytes of which only the
// first 28 get through.
class ProtocolFileFault : public ::testing::Test {
protected:
    ProtocolFileFault() { testing::write_file(file_, "earlier run\n"); }
    void write_half_block() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(p_.status(), PrinterState::Ready);
        // The file already holds 12 bytes, so a limit of 40 lets 28 of the 100 through. The limit
        // ends with this function, so cutting and later writes run without it.
        FileSizeLimit limit(40);
        p_.begin_block();
        p_.write(block_);
        EXPECT_EQ(p_.fault(), EFBIG);
        EXPECT_EQ(testing::read_file(file_).size(), 40u);  // part of it got through
    }

    testing::TempDir dir_;
    const std::filesystem::path file_ = dir_ / "protocol.txt";
    // Members are built in the order they are declared: the folder, the path, then the printer on
    // that path. They go in reverse, so the printer is gone before its folder.
    FilePrinter p_{file_};
    const std::string block_ = std::string(100, 'x');
};

TEST_F(ProtocolFileFault, APartlyWrittenBlockIsCutBackToItsStart) {
    write_half_block();
    p_.cut_block();
    EXPECT_EQ(testing::read_file(file_), "earlier run\n");
    p_.begin_block();
    // Starting a new block clears the EFBIG of the old one; otherwise the retry would count as
    // failed before it wrote anything.
    EXPECT_EQ(p_.fault(), 0);
    p_.write(block_);
    p_.flush();
    EXPECT_EQ(p_.fault(), 0);
    EXPECT_EQ(p_.finish(), "");
    EXPECT_EQ(testing::read_file(file_), "earlier run\n" + block_);
}

TEST_F(ProtocolFileFault, AHalfBlockIsLeftWhereSomeoneElseHasWrittenAfterIt) {
    write_half_block();
    // A writer that knows nothing of the lock appends meanwhile.
    std::ofstream(file_, std::ios::app) << "another program\n";
    // The file now has 56 bytes: 12 from the earlier run, 28 of the half block and 16 from the
    // other writer. Cutting back to byte 12 would take the other writer's line too, so everything
    // stays.
    p_.cut_block();
    const std::string kept = "earlier run\n" + std::string(28, 'x') + "another program\n";
    EXPECT_EQ(testing::read_file(file_), kept);
    // The next block goes after it; the half block is named at the end.
    p_.begin_block();
    p_.write("next\n");
    p_.flush();
    EXPECT_EQ(p_.fault(), 0);
    // The leftover is no fault of the next block, which is written normally, so finish is where it
    // gets reported.
    EXPECT_EQ(p_.finish(), "q4: the protocol " + file_.string() +
                               " holds part of a block that could not be cut off again");
    EXPECT_EQ(testing::read_file(file_), kept + "next\n");
}

}  // namespace
}  // namespace q4
