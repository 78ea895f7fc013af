#include "platform/web/web_journal.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/checked_file.hpp"

namespace {

// The page's Q4Journal (q4-journal-store.js); a page without it keeps no journal.
EM_JS(char*, q4w_journal_load, (const char* key), {
    if (typeof Q4Journal === 'undefined') return 0;
    var text = Q4Journal.load(UTF8ToString(key));
    if (text === null || text === undefined) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});
EM_JS(int, q4w_journal_save, (const char* key, const char* text), {
    if (typeof Q4Journal === 'undefined') return 0;
    return Q4Journal.save(UTF8ToString(key), UTF8ToString(text)) ? 1 : 0;
});
EM_JS(void, q4w_journal_remove, (const char* key), {
    if (typeof Q4Journal !== 'undefined') Q4Journal.remove(UTF8ToString(key));
});
EM_JS(void, q4w_journal_ended, (), {
    if (typeof Q4Journal !== 'undefined') Q4Journal.ended();
});
EM_JS(int, q4w_journal_asked, (), {
    return new URLSearchParams(location.search).get('journal') === '1' ? 1 : 0;
});

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

// "/q4-journal.txt" -> "q4-journal", "/q4-journal.txt.prev" -> "q4-journal.prev".
std::string key_of(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    const bool previous = name.ends_with(".prev");
    if (previous) name.resize(name.size() - 5);
    if (name.ends_with(".txt")) name.resize(name.size() - 4);
    return previous ? name + ".prev" : name;
}

}  // namespace

namespace q4 {

void WebJournalMirror::restore(const std::filesystem::path& file) {
    const std::unique_ptr<char, FreeDeleter> text(q4w_journal_load(key_of(file).c_str()));
    std::error_code ec;
    if (text)
        write_whole_file(file, text.get());
    else
        std::filesystem::remove(file, ec);
}

bool WebJournalMirror::keep(const std::filesystem::path& file, const std::string& bytes) {
    // The journal is text (its records escape every control byte), so no NUL cuts it.
    return q4w_journal_save(key_of(file).c_str(), bytes.c_str()) != 0;
}

void WebJournalMirror::drop(const std::filesystem::path& file) {
    q4w_journal_remove(key_of(file).c_str());
}

void WebJournalMirror::run_ended() { q4w_journal_ended(); }

bool script_keeps_journal() { return q4w_journal_asked() != 0; }

}  // namespace q4
