#include "printer/journaled_printer.hpp"

#include <algorithm>
#include <utility>

#include "platform/fnv_digest.hpp"

namespace q4 {

namespace {

bool channel_holds(PrinterPort& channel, const JournalBlock& b, std::uint64_t digest) {
    if (b.digest != digest) return false;
    if (b.offset < 0) return true;  // a command: what it was given is gone past recall
    const std::optional<std::string> bytes = channel.read_back(b.offset, b.size);
    return bytes && bytes->size() == b.size && fnv_digest(*bytes) == digest;
}

}  // namespace

ProtocolResume check_protocol(PrinterPort& channel, const JournalContent& journal,
                              const std::vector<std::string>& replayed) {
    ProtocolResume r;
    // The page's protocol went with the page: the replay prints it again whole.
    if (channel.place() == ProtocolPlace::Page) return r;
    r.delivered = journal.blocks;
    r.delivered_end = journal.protocol_end;
    for (std::size_t i = 0; i < r.delivered.size(); ++i) {
        const JournalBlock& b = r.delivered[i];
        const bool held = i < replayed.size()
                              ? b.size == replayed[i].size() &&
                                    channel_holds(channel, b, fnv_digest(replayed[i]))
                              : channel_holds(channel, b, b.digest);
        if (!held) {
            r.restart = true;  // nothing more to look at: the protocol starts again whole
            break;
        }
    }
    r.ended_blocks = !r.restart && r.delivered.size() > replayed.size();
    if (r.restart) r.delivered.clear();
    return r;
}

JournaledPrinter::JournaledPrinter(PrinterPort& inner, RunJournal& journal)
    : inner_(inner), journal_(journal) {}

void JournaledPrinter::resume(ProtocolResume resume) {
    resume_ = std::move(resume);
    expected_ = resume_.restart ? -1 : resume_.delivered_end;
}

PrinterState JournaledPrinter::status() {
    if (journal_.replaying())
        if (const std::optional<int> s = journal_.replay_status())
            return static_cast<PrinterState>(*s);
    settle();
    const PrinterState s = inner_.status();
    if (!dialogue_over_) journal_.record_status(static_cast<int>(s));
    return s;
}

void JournaledPrinter::settle() {
    if (settled_ || journal_.replaying() || hold_) return;
    settled_ = true;
    if (!resume_.ended_blocks) return;
    // The blocks the cut-off run printed at its end are not the dialogue's: they are
    // voided for the next resume, and the protocol says where the run went on.
    journal_.record_void_after(printed_.size());
    inner_.begin_block();
    const std::int64_t at = inner_.block_offset();
    if (inner_.fault() == 0) inner_.write(kProtocolResumedLine);
    if (inner_.fault() == 0) inner_.flush();
    if (inner_.fault() != 0) {
        inner_.cut_block();
        lost_ = "q4: the protocol misses the line that says the run was resumed";
        return;
    }
    journal_.record_extra({at, kProtocolResumedLine.size(), fnv_digest(kProtocolResumedLine)});
}

void JournaledPrinter::begin_block() {
    block_.clear();
    if (hold_) return;
    swallow_ = journal_.replaying() && printed_.size() < resume_.delivered.size();
    if (swallow_) return;
    settle();
    inner_.begin_block();
    offset_ = inner_.block_offset();
}

void JournaledPrinter::write(std::string_view utf8) {
    // Kept until the flush: only the whole block tells what of it a torn file holds.
    block_ += utf8;
}

void JournaledPrinter::flush() {
    if (hold_) {
        journal_.record_held(block_);
        return;
    }
    if (swallow_) {
        printed_.push_back(block_);
        return;
    }
    std::string head;
    if (resume_.restart) head = kProtocolRestartLine;
    std::size_t skip = 0;
    std::int64_t at = offset_;
    // Blocks the journal does not say were delivered, while the file holds more after
    // the last it says was: the cut-off run may have written them whole before its note
    // of them was lost, or a power cut left the beginning of one at the end of the file.
    if (expected_ >= 0 && !resume_.restart && printed_.size() >= resume_.delivered.size() &&
        offset_ > expected_) {
        const std::size_t held_size =
            std::min(static_cast<std::size_t>(offset_ - expected_), block_.size());
        const std::optional<std::string> held = inner_.read_back(expected_, held_size);
        if (held && *held == std::string_view(block_).substr(0, held_size)) {
            skip = held_size;
            at = expected_;
            expected_ += static_cast<std::int64_t>(held_size);
        }
        if (skip < block_.size() || expected_ >= offset_) expected_ = -1;
    } else {
        expected_ = -1;
    }
    // Where the block starts is known before a byte of it is written: a journal whose
    // note of the delivered block is torn still tells where to look for it.
    if (offset_ >= 0 && head.empty() && skip == 0)
        journal_.record_extra({offset_, 0, fnv_digest("")});
    if (inner_.fault() == 0 && skip < head.size() + block_.size())
        inner_.write(head + block_.substr(skip));
    if (inner_.fault() == 0) inner_.flush();
    if (inner_.fault() != 0) return;
    if (!head.empty()) {
        journal_.record_void_after(0);
        journal_.record_extra({at, head.size(), fnv_digest(head)});
        resume_.restart = false;
    }
    // The page's protocol is printed again whole by every replay: its blocks need no note.
    if (inner_.place() != ProtocolPlace::Page)
        journal_.record_block({at < 0 ? -1 : at + static_cast<std::int64_t>(head.size()),
                               block_.size(), fnv_digest(block_)});
    printed_.push_back(block_);
}

int JournaledPrinter::fault() const { return swallow_ || hold_ ? 0 : inner_.fault(); }

void JournaledPrinter::cut_block() {
    if (!swallow_ && !hold_) inner_.cut_block();
}

std::string JournaledPrinter::finish() {
    settle();
    std::string message = inner_.finish();
    if (!lost_.empty()) message = message.empty() ? lost_ : message + "\n" + lost_;
    return message;
}

}  // namespace q4
