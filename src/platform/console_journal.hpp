#pragma once
// What the console asks of the journal of a run: while it replays, the lines and times
// the run had; once live, to keep every line and time before the run acts on it.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace q4 {

// The replay cannot follow the run it is fed to: an input of another kind is asked for
// than the journal holds next, or a line is asked for on another screen.
struct ReplayBroken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ConsoleJournal {
public:
    virtual ~ConsoleJournal() = default;
    // True until the replay has served its last input (always false for a new run).
    virtual bool replaying() const = 0;
    // The next line of the replay, typed on the screen whose check is `screen` (none: a
    // screen nobody draws). Empty when the replay has run out: the run is live from here.
    // Throws ReplayBroken.
    virtual std::optional<std::string> replay_line(std::optional<std::uint64_t> screen) = 0;
    // True when the replay's next input is a line (a key is waiting); false when it has run
    // out. Throws ReplayBroken when the next input is of another kind.
    virtual bool replay_has_line() = 0;
    // The next calendar time of the replay; empty when it has run out. Throws ReplayBroken.
    virtual std::optional<std::int64_t> replay_time() = 0;
    // Live: kept durably before it returns.
    virtual void record_line(std::string_view line, std::optional<std::uint64_t> screen) = 0;
    virtual void record_time(std::int64_t seconds) = 0;
};

}  // namespace q4
