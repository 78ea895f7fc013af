#pragma once
// A run that keeps its journal, and the start that resumes the run a cut-off q4 left:
// before the title, the journal found in its place is offered ("go on with variant 7,
// 212 answers?"), or refused with one sentence on a panel when it does not belong to
// this program, this book, this group file or this mode, or its replay cannot follow.
// A refused or declined journal is set aside (one previous journal kept) and a new run
// starts; an accepted one is replayed up to the screen where the student stopped.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/run_to_end.hpp"
#include "data/variant_book.hpp"
#include "platform/console.hpp"
#include "platform/printer_port.hpp"
#include "platform/run_journal.hpp"
#include "printer/journaled_printer.hpp"

namespace q4 {

struct JournalSetup {
    std::filesystem::path file;
    bool practice = false;
    std::filesystem::path group_file = "q-4.dat";
    std::string student;  // the name the entry point was given; a resumed run keeps its own
    JournalMirror* mirror = nullptr;  // where the journal is kept besides its file, if anywhere
    std::shared_ptr<const VariantBook> book;  // the run's book; null: the built-in one
};

// The default place of the journal, in the working folder beside the protocol.
std::filesystem::path default_journal_file(bool practice);

class ResumableRun {
public:
    // Asks and tells on the console (those answers are kept in no journal), then leaves
    // the console keeping the journal. channel and console outlive this object.
    ResumableRun(Console& console, PrinterPort& channel, JournalSetup setup);
    ResumableRun(const ResumableRun&) = delete;
    ResumableRun& operator=(const ResumableRun&) = delete;

    // The port the run prints to: the channel, with every block noted in the journal.
    PrinterPort& printer() { return printer_; }
    // The student's name for the run.
    const std::string& student() const { return student_; }

    // After the run's end: a verdict removes the journal; a student's leaving "n" is
    // noted in it; any other end keeps it as it is. Why the journal could not be kept,
    // if so, is added to the end's message.
    void end(RunEnd& end);

private:
    void offer(Console& console, PrinterPort& channel, const JournalSetup& setup);

    RunJournal journal_;
    JournaledPrinter printer_;
    std::string student_;
};

}  // namespace q4
