#pragma once
// The journal of a run: every input the dialogue takes (the lines typed, the calendar
// times read, the printer's readiness) in order, and the protocol blocks delivered, so
// that a run cut off by a closed window, a signal, a crash or a power cut can be replayed
// to the very screen where it stopped and go on from there.
//
// The file is text, one record a line, each ending with " *" and a check of the rest:
//   q4-journal VERSION MODE BOOK GROUP STUDENT   the head (first record)
//   L =TEXT [#SCREEN]   a line typed (TEXT escaped), on the screen whose check is SCREEN
//   T SECONDS           a calendar time read
//   P STATE             the printer's readiness read (0 not connected, 1 not on line,
//                       2 ready)
//   B OFFSET SIZE DIGEST  a protocol block of the dialogue delivered (OFFSET -1: to a
//                       channel that cannot be read back)
//   X OFFSET SIZE DIGEST  a protocol line of the resume itself delivered; SIZE 0: a
//                       block is about to be written at OFFSET
//   R COUNT             the blocks recorded so far beyond the first COUNT are void
//   N                   the last line was the student's leaving "n"
// Every record is written whole and synced before the input it holds is acted on; a
// record torn at the end of the file (a power cut) is dropped when the file is read.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/checked_file.hpp"
#include "platform/console_journal.hpp"

namespace q4 {

// What a journal must match to be replayed by this run. Version and student may hold
// any bytes; mode, book and group are single words ("-" for no group file).
struct JournalHead {
    std::string version;
    std::string mode;  // "exam" or "practice"
    std::string book;
    std::string group;
    std::string student;
    bool operator==(const JournalHead&) const = default;
};

struct JournalInput {
    enum class Kind { Line, Time, Status };
    Kind kind = Kind::Line;
    std::string line;                    // for Line
    std::optional<std::uint64_t> screen;  // for Line: the screen's check, when drawn
    std::int64_t number = 0;             // for Time (seconds) and Status (0..2)
};

struct JournalBlock {
    std::int64_t offset = -1;
    std::size_t size = 0;
    std::uint64_t digest = 0;
};

struct JournalContent {
    JournalHead head;
    // The inputs to replay; the student's leaving "n" is not among them.
    std::vector<JournalInput> inputs;
    // The dialogue's blocks delivered, in the order the run printed them.
    std::vector<JournalBlock> blocks;
    // Where the last block or line delivered to a channel that can be read back ends
    // (-1: none was).
    std::int64_t protocol_end = -1;
    // The blocks the run's ending held back from the protocol after its last input (its
    // end line, for a run that can go on): printed only when the run is not resumed.
    std::vector<std::string> held;
    // The bytes of the whole records kept: a torn last record starts here.
    std::size_t kept_bytes = 0;
    // The lines among the inputs.
    int answers() const;
};

// A journal's bytes read back. Empty, with the fault in words, when the head is broken
// or any record but the last is broken or unknown; a broken last record is torn and
// dropped (a head torn so leaves a content of no inputs).
struct JournalReading {
    std::optional<JournalContent> content;
    std::string fault;
};
JournalReading read_journal(std::string_view bytes);

// The records, with their line ends (for the writer and the tests).
std::string head_record(const JournalHead& head);
std::string line_record(std::string_view line, std::optional<std::uint64_t> screen);
std::string number_record(char kind, std::int64_t number);
std::string block_record(char kind, const JournalBlock& block);
std::string left_record();
std::string held_record(std::string_view block);

// Where a journal is kept besides its file, when the file alone does not outlast the
// program (the web page, whose files are in memory): given the whole journal after every
// record, and told when it is removed.
class JournalMirror {
public:
    virtual ~JournalMirror() = default;
    // False when the bytes could not be kept.
    virtual bool keep(const std::filesystem::path& file, const std::string& bytes) = 0;
    virtual void drop(const std::filesystem::path& file) = 0;
};

// A dry replay ran out of inputs: thrown where the run would go live. No std::exception,
// so that nothing on the way takes it for a fault of the program.
struct ReplayDone {};

class RunJournal : public ConsoleJournal {
public:
    // The journal at `file` for a run with this head; nothing is touched yet.
    RunJournal(std::filesystem::path file, JournalHead head);
    // Replays content without any file: the run stops with ReplayDone where its inputs
    // run out, and records nothing.
    explicit RunJournal(const JournalContent& dry_replay);

    enum class Found { None, Held, Locked, Unreadable };
    // Opens the journal left at the file, if any, and locks it against other runs:
    // None (no file: the first line creates it), Held (its bytes in bytes()), Locked
    // (another running q4 holds it: this run keeps no journal), Unreadable (no regular
    // file, or a read failed: this run keeps no journal, the file is left alone).
    Found open_existing();
    // Before open_existing; null: none (mirror outlives the journal).
    void mirror_to(JournalMirror* mirror) { mirror_ = mirror; }
    const std::string& bytes() const { return bytes_; }
    // Renames the held journal to previous_file() (one kept, an older one replaced); the
    // next line starts a new journal.
    void set_aside();
    std::filesystem::path previous_file() const;
    const JournalHead& head() const { return head_; }

    // Replays the held journal's content: its torn end is cut off, and the records of the
    // run going on are appended after it.
    void start_replay(const JournalContent& content);

    // The run ended by its verdict: the journal is removed.
    void finish();
    // The run ended by the student's leaving "n", the last line recorded.
    void note_left();

    bool replaying() const override { return replaying_; }
    std::optional<std::string> replay_line(std::optional<std::uint64_t> screen) override;
    bool replay_has_line() override;
    std::optional<std::int64_t> replay_time() override;
    // The printer's readiness 0..2; empty when the replay has run out.
    std::optional<int> replay_status();
    void record_line(std::string_view line, std::optional<std::uint64_t> screen) override;
    void record_time(std::int64_t seconds) override;
    void record_status(int state);
    void record_block(const JournalBlock& block);
    void record_extra(const JournalBlock& block);
    void record_void_after(std::size_t count);
    // A block of the run's ending held back from the protocol: it is printed only if the
    // run is not resumed.
    void record_held(std::string_view block);
    // True when the run's records are being kept (a line has been journaled and nothing
    // failed); a run whose journal is not kept has nothing to go on with.
    bool keeping() const { return created_ && !off_ && !dry_; }

    // Empty, or why the journal could not be kept (for standard error after the run).
    const std::string& problem() const { return problem_; }

private:
    // The next input of the replay, of the kind asked; null when the replay has run out.
    const JournalInput* next_input(JournalInput::Kind kind);
    void append(const std::string& record, bool starts_journal);
    bool create();
    void fail(const std::string& what, int error);

    std::filesystem::path file_;
    JournalHead head_;
    CheckedFile out_;
    std::string bytes_;
    bool dry_ = false;
    bool created_ = false;  // the file holds this run's head
    bool off_ = false;      // no journal is kept for this run
    bool replaying_ = false;
    std::vector<JournalInput> inputs_;
    std::size_t next_ = 0;
    std::string pending_;  // records before the first line, written with it
    JournalMirror* mirror_ = nullptr;
    std::string mirrored_;  // the whole journal, when mirrored
    std::string problem_;
};

}  // namespace q4
