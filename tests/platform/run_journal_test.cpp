// The journal's records read back: any typed line and any name come back as they were,
// a broken record is a broken journal unless it is the torn last one, the leaving "n"
// is taken back and voided blocks are forgotten.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run_journal.hpp"

namespace q4 {
namespace {

const JournalHead kHead{"2.0 beta", "exam", "0123456789abcdef", "-", "Иванов = И. %20"};

TEST(RunJournalRecords, LinesAndTheHeadComeBackAsTheyWereTyped) {
    const std::vector<std::string> typed{"", " ", "a  b ", "100%", "%41", "\t\x7F", "ё ж",
                                         "*x *", "L =7 *00000000", std::string(255, 'y')};
    std::string bytes = head_record(kHead);
    for (std::size_t i = 0; i < typed.size(); ++i)
        bytes += line_record(typed[i], i % 2 ? std::optional<std::uint64_t>(i * 977) : std::nullopt);
    const JournalReading r = read_journal(bytes);
    ASSERT_TRUE(r.content) << r.fault;
    EXPECT_EQ(r.content->head, kHead);
    ASSERT_EQ(r.content->inputs.size(), typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(r.content->inputs[i].line, typed[i]);
        EXPECT_EQ(r.content->inputs[i].screen.has_value(), i % 2 == 1);
    }
    EXPECT_EQ(r.content->kept_bytes, bytes.size());
}

TEST(RunJournalRecords, OnlyATornLastRecordIsDropped) {
    const std::string head = head_record(kHead);
    const std::string a = line_record("7", std::nullopt);
    const std::string t = number_record('T', 1767000000);
    std::string changed = a;
    changed[3] = '8';  // the check no longer fits
    struct Case {
        std::string bytes;
        bool read;
        std::size_t inputs;
    };
    const std::vector<Case> cases{
        {head + a + t.substr(0, t.size() - 1), true, 1},  // no line end yet
        {head + a + changed, true, 1},                    // the last record garbled
        {head + changed + t, false, 0},                   // a record in the middle
        {head + "Z 1 *" + "00000000\n" + a, false, 0},    // an unknown record
        {"garbage\n" + a, false, 0},
        {head.substr(0, 10), true, 0},  // the head itself torn: no answers
    };
    for (const Case& c : cases) {
        const JournalReading r = read_journal(c.bytes);
        EXPECT_EQ(r.content.has_value(), c.read) << c.bytes;
        if (r.content) {
            EXPECT_EQ(r.content->inputs.size(), c.inputs) << c.bytes;
        } else {
            EXPECT_FALSE(r.fault.empty());
        }
    }
}

TEST(RunJournalRecords, TheLeavingLineIsTakenBackAndVoidedBlocksForgotten) {
    const std::string bytes = head_record(kHead) + line_record("", std::nullopt) +
                              block_record('B', {0, 10, 1}) + line_record("n", std::nullopt) +
                              block_record('B', {10, 5, 2}) + left_record() +
                              number_record('R', 1) + block_record('X', {15, 7, 3}) +
                              number_record('P', 2);
    const JournalReading r = read_journal(bytes);
    ASSERT_TRUE(r.content) << r.fault;
    ASSERT_EQ(r.content->inputs.size(), 2u);
    EXPECT_EQ(r.content->inputs[0].line, "");
    EXPECT_EQ(r.content->inputs[1].kind, JournalInput::Kind::Status);
    ASSERT_EQ(r.content->blocks.size(), 1u);
    EXPECT_EQ(r.content->blocks[0].digest, 1u);
    EXPECT_EQ(r.content->protocol_end, 22);
}

}  // namespace
}  // namespace q4
