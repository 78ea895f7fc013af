// A run cut off at any line and resumed from its journal: the student is put on the
// screen he left, drawn as it was, and the run ends with the protocol byte for byte and
// the status of a run never cut; a journal torn at any byte loses only what it did not
// hold; a journal that does not belong is refused and a new run starts.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/journaled_run.hpp"
#include "support/practice_script.hpp"
#include "support/run_script.hpp"
#include "support/scripted_run.hpp"
#include "support/temp_dir.hpp"
#include "support/test_budget.hpp"

namespace q4::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> printing_run(int variant) {
    RunOptions opt;
    opt.printing = true;
    return run_script(student_variant(variant), bodies_plan(), opt);
}

std::vector<std::string> slice(const std::vector<std::string>& lines, std::size_t from,
                               std::size_t to) {
    return {lines.begin() + static_cast<std::ptrdiff_t>(from),
            lines.begin() + static_cast<std::ptrdiff_t>(std::min(to, lines.size()))};
}

std::vector<std::string> then(std::vector<std::string> first, const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// The run never cut: its status and protocol, kept in memory by the tests' printer, and
// the screen in view at every line read.
struct Uncut {
    int status;
    std::string protocol;
    std::vector<ScreenInView> seen;
};
Uncut uncut(const std::vector<std::string>& lines, const fs::path& dir) {
    ScriptedRun r(lines);
    const int status = r.finish();
    JournaledRun watched(lines, dir);
    watched.finish();
    return {status, r.memory_printer.written, watched.seen};
}

// A new folder of its own in the test's folder.
fs::path folder(const TempDir& root, const std::string& name) {
    fs::remove_all(root / name);
    fs::create_directories(root / name);
    return root / name;
}

// A run of the first `cut` lines ends where the script runs out, its journal kept.
void cut_at(const std::vector<std::string>& lines, std::size_t cut, const fs::path& dir,
            bool practice = false) {
    JournaledRun first(slice(lines, 0, cut), dir, practice);
    EXPECT_EQ(first.finish(), kStatusScriptEnded) << first.message;
    EXPECT_TRUE(fs::exists(dir / "j.txt"));
}

struct Resumed {
    int status;
    ScreenInView first_screen;  // after the answer to the question
    std::string question;
};
Resumed resume(const std::vector<std::string>& rest, const fs::path& dir, bool practice = false) {
    JournaledRun second(then({"y"}, rest), dir, practice);
    const int status = second.finish();
    EXPECT_GE(second.seen.size(), 2u) << second.message;
    return {status, second.seen.size() > 1 ? second.seen[1] : ScreenInView{},
            second.seen.empty() ? "" : second.seen[0].text.text()};
}

// Variant 7 with printing, in a folder of the test's own: "run" for the run cut off and
// resumed, the run never cut beside it when the test asks for it.
class Resume : public ::testing::Test {
protected:
    const Uncut& whole() {
        if (!whole_) whole_ = uncut(lines, folder(root, "uncut"));
        return *whole_;
    }

    const std::vector<std::string> lines = printing_run(7);
    TempDir root;
    const fs::path dir = folder(root, "run");

private:
    std::optional<Uncut> whole_;
};

TEST_F(Resume, ACutAtAnyKindOfScreenGoesOnToTheSameScreenAndTheSameProtocol) {
    const Uncut& whole = this->whole();
    ASSERT_EQ(whole.status, 0);
    // Every 23rd line takes in the title, the variant, the printer, the body choice, the
    // catalogue pages, the angles and the equations of both cases; the last ones the
    // results and the conclusion.
    std::vector<std::size_t> cuts;
    for (std::size_t c = 1; c < lines.size(); c += kSanitizedBuild ? 69 : 23) cuts.push_back(c);
    for (std::size_t c = lines.size() - 3; c < lines.size(); ++c) cuts.push_back(c);
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE("cut after line " + std::to_string(cut));
        folder(root, "run");  // afresh
        cut_at(lines, cut, dir);
        const Resumed r = resume(slice(lines, cut, lines.size()), dir);
        EXPECT_EQ(r.status, 0);
        // The screen on which the next line is typed in the run never cut.
        const ScreenInView& left = whole.seen.at(cut);
        EXPECT_TRUE(r.first_screen == left)
            << "the screen after the resume is another:\n" << shown_rows(r.first_screen.text)
            << "left:\n" << shown_rows(left.text) << r.first_screen.graphics << left.graphics;
        EXPECT_EQ(read_file(dir / "p.txt"), whole.protocol);
        EXPECT_FALSE(fs::exists(dir / "j.txt")) << "the conclusion keeps the journal";
    }
}

TEST_F(Resume, TheQuestionNamesTheVariantAndTheAnswers) {
    cut_at(lines, 212, dir);
    const Resumed r = resume(slice(lines, 212, lines.size()), dir);
    EXPECT_NE(r.question.find("Продолжить прерванную проверку:"), std::string::npos);
    EXPECT_NE(r.question.find("вариант 7, 212 ответов?"), std::string::npos) << r.question;
}

TEST_F(Resume, CutTwiceAndResumedTwiceTheProtocolIsStillWhole) {
    const std::vector<std::string> lines = printing_run(12);
    const Uncut whole = uncut(lines, folder(root, "uncut"));
    cut_at(lines, 150, dir);
    {
        JournaledRun second(then({"y"}, slice(lines, 150, 400)), dir);
        EXPECT_EQ(second.finish(), kStatusScriptEnded);
    }
    EXPECT_EQ(resume(slice(lines, 400, lines.size()), dir).status, 0);
    EXPECT_EQ(read_file(dir / "p.txt"), whole.protocol);
}

TEST_F(Resume, NoAnswerSetsTheJournalAsideAndANewRunStarts) {
    const Uncut& whole = this->whole();
    cut_at(lines, 100, dir);
    const std::string journal = read_file(dir / "j.txt");
    fs::remove(dir / "p.txt");
    JournaledRun fresh(then({""}, lines), dir);
    EXPECT_EQ(fresh.finish(), 0);
    EXPECT_EQ(read_file(dir / "p.txt"), whole.protocol);
    EXPECT_EQ(read_file(dir / "j.txt.prev"), journal);
}

// The end line of a run that can go on is held back in its journal: resumed, the
// protocol goes on as if nothing had happened; declined, the end line follows that run's
// blocks before the new run's.
TEST_F(Resume, AnInterruptedRunsEndLineIsPrintedOnlyWhenItIsNotResumed) {
    const Uncut& whole = this->whole();
    cut_at(lines, 100, dir);
    const std::string cut = read_file(dir / "p.txt");
    ASSERT_EQ(cut, whole.protocol.substr(0, cut.size()));
    ASSERT_EQ(cut.find("Конец работы"), std::string::npos);
    JournaledRun fresh(then({""}, lines), dir);
    EXPECT_EQ(fresh.finish(), 0);
    EXPECT_EQ(read_file(dir / "p.txt"),
              cut + "    Конец работы: работа прервана.\n" + whole.protocol);
}

// The student leaves with "n" on the variant's prompt and in the middle of the run: the
// resumed run stands on the screen where he typed it, as if he had not.
TEST_F(Resume, LeavingWithNIsTakenBack) {
    const std::vector<std::string> lines = printing_run(3);
    const Uncut whole = uncut(lines, folder(root, "uncut"));
    std::vector<std::size_t> leaves{1};
    for (std::size_t k = lines.size() / 2; k < lines.size() && leaves.size() < 2; ++k) {
        ScriptedRun probe(then(slice(lines, 0, k), {"n"}));
        if (probe.finish() == 0) leaves.push_back(k);
    }
    ASSERT_EQ(leaves.size(), 2u) << "no screen in the second half takes n to leave";
    for (const std::size_t k : leaves) {
        SCOPED_TRACE("n typed after line " + std::to_string(k));
        folder(root, "run");  // afresh
        {
            JournaledRun first(then(slice(lines, 0, k), {"n"}), dir);
            EXPECT_EQ(first.finish(), 0);
        }
        const Resumed r = resume(slice(lines, k, lines.size()), dir);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.first_screen == whole.seen.at(k));
        EXPECT_EQ(read_file(dir / "p.txt"), whole.protocol);
    }
}

TEST_F(Resume, PracticeGoesOnWithItsSlipsAndEndsWithTheWholeSummary) {
    const std::vector<std::string> lines = practice_script(student_variant(1), bodies_plan());
    ScriptedRun whole(lines);
    whole.practise();
    ASSERT_EQ(whole.finish(), 0);
    const TextScreen summary = whole.frame(whole.frames());
    // Cut after the first slip was named and mended, and again near the end.
    for (const std::size_t cut : {std::size_t{40}, lines.size() - 30}) {
        SCOPED_TRACE("cut after line " + std::to_string(cut));
        folder(root, "run");  // afresh
        cut_at(lines, cut, dir, true);
        JournaledRun second(then({"y"}, slice(lines, cut, lines.size())), dir, true);
        EXPECT_EQ(second.finish(), 0);
        EXPECT_EQ(second.frontend.frames.back().text(), summary.text());
        EXPECT_EQ(read_file(dir / "p.txt"), whole.memory_printer.written);
    }
}

// The number of whole records of lines in the first `size` bytes of a journal: what a
// journal torn there still holds of the student's answers.
std::size_t whole_lines(const std::string& journal, std::size_t size) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < size;) {
        const std::size_t end = journal.find('\n', at);
        if (end == std::string::npos || end >= size) break;
        n += journal.compare(at, 2, "L ") == 0;
        at = end + 1;
    }
    return n;
}

// The protocol file as a power cut at byte `size` of the journal may have left it: the
// blocks noted as delivered before it whole, and a block whose start was noted but not
// its delivery absent (way 0), torn in half (1) or whole (2).
std::string protocol_at(const std::string& journal, std::size_t size, const std::string& protocol,
                        int way) {
    std::size_t end = 0;
    bool pending = false;
    std::size_t pending_at = 0;
    for (std::size_t at = 0; at < journal.size();) {
        const std::size_t line_end = journal.find('\n', at);
        std::istringstream words(journal.substr(at, line_end - at));
        std::string kind;
        long long offset = 0;
        std::size_t bytes = 0;
        words >> kind >> offset >> bytes;
        if (line_end >= size) {
            // The first block delivered after the tear tells the pending block's size.
            if (pending && kind == "B") return protocol.substr(0, pending_at + bytes * way / 2);
        } else if (kind == "B") {
            end = static_cast<std::size_t>(offset) + bytes;
            pending = false;
        } else if (kind == "X" && bytes == 0) {
            pending = true;
            pending_at = static_cast<std::size_t>(offset);
        }
        at = line_end + 1;
    }
    return protocol.substr(0, pending ? pending_at : end);
}

TEST_F(Resume, AJournalTornAtAnyByteLosesOnlyItsTornRecord) {
    const Uncut& whole = this->whole();
    const fs::path source = folder(root, "source");
    cut_at(lines, 490, source);
    const std::string journal = read_file(source / "j.txt");
    const std::string protocol = read_file(source / "p.txt");
    ASSERT_EQ(protocol, whole.protocol.substr(0, protocol.size()));
    std::mt19937 random(21);
    std::vector<std::size_t> sizes{0, 10, journal.size() - 1};
    // Just after each start of a block was noted, and anywhere.
    for (std::size_t at = journal.find("\nX "); at != std::string::npos;
         at = journal.find("\nX ", at + 1))
        sizes.push_back(journal.find('\n', at + 1) + 1);
    for (int i = 0; i < 12; ++i)
        sizes.push_back(std::uniform_int_distribution<std::size_t>(0, journal.size())(random));
    int way = 0;
    for (const std::size_t size : sizes) {
        way = (way + 1) % 3;
        SCOPED_TRACE("journal torn after byte " + std::to_string(size) + ", block way " +
                     std::to_string(way));
        folder(root, "run");  // afresh
        write_file(dir / "j.txt", journal.substr(0, size));
        write_file(dir / "p.txt", protocol_at(journal, size, protocol, way));
        const std::size_t kept = whole_lines(journal, size);
        // A journal without an answer is no run to go on with: nothing is asked.
        const std::vector<std::string> script =
            kept == 0 ? lines : then({"y"}, slice(lines, kept, lines.size()));
        JournaledRun r(script, dir);
        EXPECT_EQ(r.finish(), 0) << r.message;
        EXPECT_EQ(read_file(dir / "p.txt"), whole.protocol);
    }
}

// A protocol block torn by a power cut: the resumed run writes only the rest of it.
TEST_F(Resume, ABlockTornInTheProtocolIsCompletedNotWrittenTwice) {
    const Uncut& whole = this->whole();
    cut_at(lines, 480, dir);
    std::string journal = read_file(dir / "j.txt");
    const std::string protocol = read_file(dir / "p.txt");
    // The note of the last block delivered and all after it lost, and the block torn in
    // the middle of a line.
    const std::size_t last_block = journal.rfind("\nB ");
    ASSERT_NE(last_block, std::string::npos);
    write_file(dir / "j.txt", journal.substr(0, last_block + 1));
    const std::size_t start = protocol.rfind("\n", protocol.size() - 40);
    write_file(dir / "p.txt", protocol.substr(0, start + 5));
    const std::size_t kept = whole_lines(journal, last_block + 1);
    const Resumed r = resume(slice(lines, kept, lines.size()), dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(read_file(dir / "p.txt"), whole.protocol);
}

TEST_F(Resume, AProtocolThatNoLongerHoldsTheRunIsRestartedWhole) {
    const Uncut& whole = this->whole();
    cut_at(lines, 300, dir);
    write_file(dir / "p.txt", "someone else's text\n");
    JournaledRun second(then({"y", ""}, slice(lines, 300, lines.size())), dir);
    EXPECT_EQ(second.finish(), 0);
    EXPECT_NE(second.seen.at(1).text.text().find("Файл протокола не содержит"), std::string::npos);
    EXPECT_EQ(read_file(dir / "p.txt"),
              "someone else's text\n" + std::string(kProtocolRestartLine) + whole.protocol);
}

// The head of a journal with one field changed, sealed again as the program seals it.
std::string with_head(const std::string& journal, const JournalHead& head) {
    return head_record(head) + journal.substr(journal.find('\n') + 1);
}

TEST_F(Resume, AJournalThatDoesNotBelongIsRefusedSetAsideAndANewRunStarts) {
    const Uncut& whole = this->whole();
    const fs::path source = folder(root, "source");
    cut_at(lines, 100, source);
    const std::string journal = read_file(source / "j.txt");
    const JournalHead head = read_journal(journal).content->head;
    auto changed = [&](auto change) {
        JournalHead h = head;
        change(h);
        return with_head(journal, h);
    };
    // A line of the variant's prompt replaced: the replay lands on other screens.
    std::string other_variant = journal;
    const std::string seven = "\nL =7 ";
    const std::size_t at = other_variant.find(seven);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = other_variant.find('\n', at + 1);
    const std::string screen = other_variant.substr(at + seven.size(), 17);
    other_variant.replace(at + 1, end - at, line_record("12", std::stoull(screen.substr(1), nullptr, 16)));
    std::string broken = journal;
    broken[broken.size() / 2] ^= 0x01;
    struct Case {
        std::string name, bytes, sentence;
    };
    const std::vector<Case> cases{
        {"garbage", std::string(300, '\x07') + "\n" + journal, "поврежден"},
        {"a broken record", broken, "поврежден"},
        {"another version", changed([](JournalHead& h) { h.version += "1"; }), "другой версией"},
        {"another mode", changed([](JournalHead& h) { h.mode = "practice"; }), "другом режиме"},
        {"another book", changed([](JournalHead& h) { h.book = "0123456789abcdef"; }),
         "другого сборника"},
        {"another group file", changed([](JournalHead& h) { h.group = "0123456789abcdef"; }),
         "другом файле групп"},
        {"a replay that cannot follow", other_variant, "не совпадает"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder(root, "run");  // afresh
        write_file(dir / "j.txt", c.bytes);
        JournaledRun r(then({""}, lines), dir);
        EXPECT_EQ(r.finish(), 0) << r.message;
        ASSERT_FALSE(r.seen.empty());
        EXPECT_NE(r.seen[0].text.text().find(c.sentence), std::string::npos)
            << r.seen[0].text.text();
        EXPECT_EQ(read_file(dir / "j.txt.prev"), c.bytes);
        EXPECT_EQ(read_file(dir / "p.txt"), whole.protocol);
        EXPECT_FALSE(fs::exists(dir / "j.txt"));
    }
}

TEST_F(Resume, AJournalOfARunThatReachedItsVerdictIsSetAsideWithoutAQuestion) {
    cut_at(lines, lines.size() - 1, dir);
    // The last ENTER noted, and the program cut off before it removed the journal.
    write_file(dir / "j.txt", read_file(dir / "j.txt") + line_record("", std::nullopt));
    fs::remove(dir / "p.txt");
    JournaledRun r(lines, dir);
    EXPECT_EQ(r.finish(), 0) << r.message;
    EXPECT_TRUE(fs::exists(dir / "j.txt.prev"));
    EXPECT_FALSE(fs::exists(dir / "j.txt"));
}

TEST_F(Resume, AJournalHeldByAnotherRunIsLeftAloneAndThisRunKeepsNone) {
    cut_at(lines, 100, dir);
    const std::string journal = read_file(dir / "j.txt");
    const int other = ::open((dir / "j.txt").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        JournaledRun r(then({""}, slice(lines, 0, 50)), dir);
        EXPECT_EQ(r.finish(), kStatusScriptEnded);
        EXPECT_NE(r.seen.at(0).text.text().find("занят другой"), std::string::npos);
    }
    ::close(other);
    EXPECT_EQ(read_file(dir / "j.txt"), journal);
    EXPECT_FALSE(fs::exists(dir / "j.txt.prev"));
}

}  // namespace
}  // namespace q4::testing
