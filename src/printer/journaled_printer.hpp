#pragma once
// The protocol of a run that keeps a journal: every block delivered is noted in the
// journal, and every readiness the dialogue reads. A run resumed from its journal
// replays the blocks it printed before; those the channel is known to hold are not
// written again, one the interruption kept from the channel is, and of one that a power
// cut tore in the file only the rest.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/printer_port.hpp"
#include "platform/run_journal.hpp"

namespace q4 {

// What the channel holds of the protocol of the run to be resumed.
struct ProtocolResume {
    // The dialogue's blocks the journal says were delivered, in order.
    std::vector<JournalBlock> delivered;
    // Where the last delivered bytes end in a channel that can be read back (-1: none).
    std::int64_t delivered_end = -1;
    // The channel does not hold what the replay prints: the protocol goes on with a
    // restart line and then the run's protocol whole.
    bool restart = false;
    // Blocks were delivered after the dialogue's last one (the end of the run cut off);
    // they stay, and a line saying the run was resumed follows them.
    bool ended_blocks = false;
};

// Compares what the journal says was delivered with the blocks a dry replay printed and
// with what the channel holds where it can be read back.
ProtocolResume check_protocol(PrinterPort& channel, const JournalContent& journal,
                              const std::vector<std::string>& replayed);

// The lines the resume itself adds to the protocol.
inline constexpr std::string_view kProtocolRestartLine =
    "=== Протокол начат заново: в файле не то, что было напечатано до перерыва ===\n";
inline constexpr std::string_view kProtocolResumedLine =
    "--- Проверка продолжена после перерыва ---\n";

class JournaledPrinter : public PrinterPort {
public:
    // inner and journal outlive this port.
    JournaledPrinter(PrinterPort& inner, RunJournal& journal);

    // Before the replay of a resumed run: what the channel holds of it.
    void resume(ProtocolResume resume);

    PrinterState status() override;
    void begin_block() override;
    void write(std::string_view utf8) override;
    void flush() override;
    int fault() const override;
    void cut_block() override;
    // Also names a line of the resume that could not be delivered.
    std::string finish() override;
    ProtocolPlace place() const override { return inner_.place(); }
    std::int64_t block_offset() const override { return inner_.block_offset(); }
    // The readiness read after it is the ending's, never replayed: it is kept out of the
    // journal. The ending of a run that can go on and whose journal is kept is held back
    // in the journal instead of printed: resumed, the protocol goes on as if the run had
    // never stopped; not resumed, its ending is printed then.
    void dialogue_over(bool run_can_go_on) override {
        dialogue_over_ = true;
        hold_ = run_can_go_on && journal_.keeping();
    }
    std::optional<std::string> read_back(std::int64_t offset, std::size_t size) override {
        return inner_.read_back(offset, size);
    }

    // Every block of the dialogue printed so far, replayed ones included.
    const std::vector<std::string>& printed() const { return printed_; }

private:
    // Once live after a resume whose cut-off run printed its end: the resumed line.
    void settle();

    PrinterPort& inner_;
    RunJournal& journal_;
    ProtocolResume resume_;
    std::vector<std::string> printed_;
    std::string block_;
    bool swallow_ = false;  // a replayed block the channel already holds
    bool settled_ = false;
    bool dialogue_over_ = false;
    bool hold_ = false;
    std::int64_t offset_ = -1;
    // Where the file may hold the next block already (-1: it holds nothing more of it).
    std::int64_t expected_ = -1;
    std::string lost_;
};

}  // namespace q4
