#pragma once
// The journal of the page's run kept in the page's storage (q4-journal-store.js): the
// program writes it to a file of its memory file system, which a reload loses, and every
// write is mirrored to the storage under the file's name ("/q4-journal.txt" is kept as
// "q4-journal", its previous journal as "q4-journal.prev").

#include <filesystem>
#include <string>

#include "platform/run_journal.hpp"

namespace q4 {

class WebJournalMirror : public JournalMirror {
public:
    // Puts the stored journal, if any, into `file` before the run looks for it.
    void restore(const std::filesystem::path& file);
    bool keep(const std::filesystem::path& file, const std::string& bytes) override;
    void drop(const std::filesystem::path& file) override;
    // The run has ended: the page no longer asks before it is closed.
    static void run_ended();
};

// True when the address asks a scripted run to keep its journal (?journal=1); a run the
// student types always keeps one.
bool script_keeps_journal();

}  // namespace q4
