#include "app/resumable_run.hpp"

#include <string_view>
#include <utility>
#include <vector>

#include "data/book_identity.hpp"
#include "data/run.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"
#include "dialogue/word_wrap.hpp"
#include "dialogue/yes_question.hpp"
#include "group/group_file.hpp"
#include "mainflow/main_flow.hpp"
#include "platform/fnv_digest.hpp"
#include "platform/program_exit.hpp"
#include "platform/script_frontend.hpp"

namespace q4 {

namespace fs = std::filesystem;

namespace {

JournalHead head_for(const JournalSetup& s) {
    JournalHead h;
    h.version = Q4_VERSION;
    h.mode = s.practice ? "practice" : "exam";
    // A book file names itself by its digest; the built-in one by the digest of its data.
    h.book = s.book && !s.book->built_in() ? s.book->digest : book_identity();
    // A practice run never reads the group file.
    h.group = "-";
    if (!s.practice) {
        const GroupFileBytes g = read_group_file_bytes(s.group_file);
        if (g.fault == GroupFileBytes::Fault::None) h.group = digest_hex(fnv_digest(g.bytes));
    }
    h.student = s.student;
    return h;
}

// The port of a dry replay: always ready to take a block, and keeps nothing; where the
// protocol goes is the real channel's, which the dialogue tells the student.
class NoChannel : public PrinterPort {
public:
    explicit NoChannel(ProtocolPlace place) : place_(place) {}
    PrinterState status() override { return PrinterState::Ready; }
    void write(std::string_view) override {}
    void flush() override {}
    ProtocolPlace place() const override { return place_; }

private:
    ProtocolPlace place_;
};

struct DryReplay {
    bool followed = false;
    bool verdict = false;  // the run ended by its verdict inside the journal
    int variant = 0;
    std::vector<std::string> blocks;
};

// The journal's run replayed where nobody sees it, to its last input: whether it
// follows, on which variant it stands and what it printed.
DryReplay dry_replay(const JournalContent& content, const JournalSetup& setup,
                     ProtocolPlace place, bool unseen) {
    DryReplay d;
    ScriptFrontend nobody(std::vector<std::string>{});
    Console console(nobody, nullptr);
    // Drawn as the run's own screens are: a journal's screen checks are compared where
    // the run draws its screens, and a run nobody looks at replays at no drawing cost.
    if (unseen) console.nobody_looks();
    RunJournal journal(content);
    console.keep_journal(&journal);
    NoChannel none(place);
    JournaledPrinter printer(none, journal);
    Run run(console, printer);
    if (setup.book) run.set_book(setup.book);
    run.group_file = setup.group_file;
    run.student = content.head.student;
    choose_coach(run, setup.practice);
    try {
        run_main_flow(run);
    } catch (const ReplayDone&) {
        d.followed = true;
    } catch (const ProgramExit& e) {
        // The run ends inside its journal: nothing is left to resume. After its verdict
        // the journal was only not removed yet when the program was cut off.
        d.verdict = e.outcome == RunOutcome::Concluded || e.outcome == RunOutcome::CheckFailed;
    } catch (const std::exception&) {
    }
    d.variant = run.model.Variant;
    d.blocks = printer.printed();
    return d;
}

// "ответ", "ответа" or "ответов" after the number n.
std::string answers_word(int n) {
    const int tens = n % 100;
    const int ones = n % 10;
    if (tens >= 11 && tens <= 14) return "ответов";
    if (ones == 1) return "ответ";
    if (ones >= 2 && ones <= 4) return "ответа";
    return "ответов";
}

// One sentence on a panel, then ENTER (kept in no journal: none is kept yet).
void tell(Console& console, const std::string& sentence) {
    TextScreen& t = console.text();
    clear_screen(t);
    const std::vector<std::string> lines = wrap_words(sentence, 40);
    const int bottom = 10 + static_cast<int>(lines.size()) + 1;
    open_panel(t, PanelBox{16, 8, 63, bottom, 20}, attr::kError);
    write_lines(t, {""});
    for (const std::string& line : lines) write_lines(t, {line});
    write_with_key(t, "Нажмите  ", "\"ENTER\"");
    t.new_line();
    console.read_line();
}

std::string set_aside_words(const RunJournal& j) {
    return " Он отложен в файл " + j.previous_file().filename().string() +
           ", начинается новая проверка.";
}

// Why a journal's head does not belong to this run; empty when it does.
std::string foreign_head(const JournalHead& found, const JournalHead& wanted) {
    if (found.version != wanted.version)
        return "Журнал прерванной проверки записан другой версией программы.";
    if (found.mode != wanted.mode)
        return "Журнал прерванной проверки записан в другом режиме работы.";
    if (found.book != wanted.book)
        return "Журнал прерванной проверки записан для другого сборника вариантов.";
    if (found.group != wanted.group)
        return "Журнал прерванной проверки записан при другом файле групп.";
    return {};
}

// The ending a run that is not resumed held back (its end line), printed after its
// protocol where the protocol still ends with what that run printed; never into a
// protocol that has moved on, and not into the page's, which is new with every page.
void print_held_ending(PrinterPort& channel, const JournalContent& c) {
    if (c.held.empty() || channel.place() == ProtocolPlace::Page) return;
    if (c.protocol_end >= 0) {
        const std::optional<std::string> after = channel.read_back(c.protocol_end, 1);
        if (!after || !after->empty()) return;
    } else if (c.blocks.empty()) {
        return;
    }
    for (const std::string& block : c.held)
        if (write_whole_block(channel, block) != 0) return;
}

}  // namespace

fs::path default_journal_file(bool practice) {
    return practice ? "q4-practice-journal.txt" : "q4-journal.txt";
}

ResumableRun::ResumableRun(Console& console, PrinterPort& channel, JournalSetup setup)
    : journal_(setup.file, head_for(setup)), printer_(channel, journal_),
      student_(setup.student) {
    journal_.mirror_to(setup.mirror);
    offer(console, channel, setup);
    console.start_afresh();
    console.keep_journal(&journal_);
}

void ResumableRun::offer(Console& console, PrinterPort& channel, const JournalSetup& setup) {
    switch (journal_.open_existing()) {
    case RunJournal::Found::None:
        return;
    case RunJournal::Found::Locked:
        tell(console, "Журнал прерванной проверки занят другой запущенной программой q4: "
                      "эта проверка пойдет без журнала.");
        return;
    case RunJournal::Found::Unreadable:
        tell(console, "Журнал прерванной проверки не читается: эта проверка пойдет без журнала.");
        return;
    case RunJournal::Found::Held:
        break;
    }
    JournalReading reading = read_journal(journal_.bytes());
    std::string refusal;
    if (!reading.content) {
        refusal = "Журнал прерванной проверки поврежден.";
    } else if (reading.content->answers() == 0) {
        journal_.set_aside();  // nothing of the student's in it
        return;
    } else {
        refusal = foreign_head(reading.content->head, journal_.head());
    }
    DryReplay dry;
    if (refusal.empty()) {
        dry = dry_replay(*reading.content, setup, channel.place(), console.text().unseen());
        if (dry.verdict) {
            journal_.set_aside();
            return;
        }
        if (!dry.followed)
            refusal = "Журнал прерванной проверки не совпадает с ходом этой программы.";
    }
    if (!refusal.empty()) {
        tell(console, refusal + set_aside_words(journal_));
        if (reading.content) print_held_ending(channel, *reading.content);
        journal_.set_aside();
        return;
    }
    const int answers = reading.content->answers();
    const std::string question = "вариант " + std::to_string(dry.variant) + ", " +
                                 std::to_string(answers) + " " + answers_word(answers) + "?";
    if (!ask_yes(console, PanelBox{16, 9, 63, 15, 20},
                 {"", "Продолжить прерванную проверку:", question,
                  "Если да, нажмите \"y\", затем \"ENTER\".", "Иначе нажмите \"ENTER\"."})) {
        print_held_ending(channel, *reading.content);
        journal_.set_aside();
        return;
    }
    ProtocolResume protocol = check_protocol(channel, *reading.content, dry.blocks);
    if (protocol.restart)
        tell(console, "Файл протокола не содержит того, что было напечатано до перерыва: "
                      "протокол будет продолжен с отметкой и напечатан заново целиком.");
    printer_.resume(std::move(protocol));
    student_ = reading.content->head.student;
    journal_.start_replay(*reading.content);
}

void ResumableRun::end(RunEnd& end) {
    if (end.outcome == RunOutcome::Concluded || end.outcome == RunOutcome::CheckFailed)
        journal_.finish();
    else if (end.outcome == RunOutcome::Left)
        journal_.note_left();
    if (!journal_.problem().empty())
        end.message = end.message.empty() ? journal_.problem()
                                          : end.message + "\n" + journal_.problem();
}

}  // namespace q4
