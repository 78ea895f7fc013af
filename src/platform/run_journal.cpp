#include "platform/run_journal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/fnv_digest.hpp"

namespace q4 {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTag = "q4-journal";

// Blanks, control bytes and the escape itself as %XX: a field is one word, and a line
// typed with any bytes comes back as it was.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F || b == '%') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        if (i + 2 >= text.size()) return std::nullopt;
        const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        if (ec != std::errc() || end != text.data() + i + 3) return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

std::string check_of(std::string_view body) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(fnv_digest(body) & 0xFFFFFFFFu));
    return hex;
}

std::string sealed(std::string body) {
    const std::string check = check_of(body);
    return body + " *" + check + "\n";
}

std::vector<std::string_view> words(std::string_view body) {
    std::vector<std::string_view> out;
    while (!body.empty()) {
        const std::size_t end = body.find(' ');
        out.push_back(body.substr(0, end));
        if (end == std::string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    return out;
}

template <typename T>
std::optional<T> number_of(std::string_view text, int base = 10) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<JournalBlock> block_of(const std::vector<std::string_view>& w) {
    if (w.size() != 4) return std::nullopt;
    const auto offset = number_of<std::int64_t>(w[1]);
    const auto size = number_of<std::size_t>(w[2]);
    const auto digest = number_of<std::uint64_t>(w[3], 16);
    if (!offset || !size || !digest || *offset < -1) return std::nullopt;
    return JournalBlock{*offset, *size, *digest};
}

// One record's body added to the content; false when it is no record of a journal.
bool take_record(std::string_view body, JournalContent& c) {
    const std::vector<std::string_view> w = words(body);
    if (w.empty() || w[0].size() != 1) return false;
    switch (w[0][0]) {
    case 'L': {
        if (w.size() < 2 || w.size() > 3 || w[1].empty() || w[1][0] != '=') return false;
        JournalInput in;
        const auto line = unescaped(w[1].substr(1));
        if (!line) return false;
        in.line = *line;
        if (w.size() == 3) {
            if (w[2].size() < 2 || w[2][0] != '#') return false;
            in.screen = number_of<std::uint64_t>(w[2].substr(1), 16);
            if (!in.screen) return false;
        }
        c.inputs.push_back(std::move(in));
        c.held.clear();  // the run went on after an ending it held back
        return true;
    }
    case 'H': {
        if (w.size() != 2 || w[1].empty() || w[1][0] != '=') return false;
        const auto block = unescaped(w[1].substr(1));
        if (!block) return false;
        c.held.push_back(*block);
        return true;
    }
    case 'T':
    case 'P': {
        if (w.size() != 2) return false;
        const auto n = number_of<std::int64_t>(w[1]);
        if (!n) return false;
        const bool status = w[0][0] == 'P';
        if (status && (*n < 0 || *n > 2)) return false;
        JournalInput in;
        in.kind = status ? JournalInput::Kind::Status : JournalInput::Kind::Time;
        in.number = *n;
        c.inputs.push_back(std::move(in));
        c.held.clear();
        return true;
    }
    case 'B':
    case 'X': {
        const auto block = block_of(w);
        if (!block) return false;
        if (w[0][0] == 'B') c.blocks.push_back(*block);
        if (block->offset >= 0)
            c.protocol_end = block->offset + static_cast<std::int64_t>(block->size);
        return true;
    }
    case 'R': {
        if (w.size() != 2) return false;
        const auto n = number_of<std::size_t>(w[1]);
        if (!n || *n > c.blocks.size()) return false;
        c.blocks.resize(*n);
        return true;
    }
    case 'N': {
        // The leaving "n" is taken back: the replay stops on the screen it was typed on.
        if (w.size() != 1) return false;
        for (auto it = c.inputs.rbegin(); it != c.inputs.rend(); ++it)
            if (it->kind == JournalInput::Kind::Line) {
                c.inputs.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    default:
        return false;
    }
}

std::optional<JournalHead> head_of(std::string_view body) {
    const std::vector<std::string_view> w = words(body);
    if (w.size() != 6 || w[0] != kTag) return std::nullopt;
    JournalHead h;
    std::optional<std::string> fields[5];
    for (int i = 0; i < 5; ++i)
        if (!(fields[i] = unescaped(w[static_cast<std::size_t>(i) + 1]))) return std::nullopt;
    h.version = *fields[0];
    h.mode = *fields[1];
    h.book = *fields[2];
    h.group = *fields[3];
    h.student = fields[4]->substr(1);  // after the "=" that keeps an empty name a word
    if (fields[4]->empty() || (*fields[4])[0] != '=') return std::nullopt;
    return h;
}

}  // namespace

int JournalContent::answers() const {
    int n = 0;
    for (const JournalInput& in : inputs) n += in.kind == JournalInput::Kind::Line;
    return n;
}

std::string head_record(const JournalHead& h) {
    return sealed(std::string(kTag) + " " + escaped(h.version) + " " + escaped(h.mode) + " " +
                  escaped(h.book) + " " + escaped(h.group) + " " + escaped("=" + h.student));
}

std::string line_record(std::string_view line, std::optional<std::uint64_t> screen) {
    std::string body = "L =" + escaped(line);
    if (screen) body += " #" + digest_hex(*screen);
    return sealed(std::move(body));
}

std::string number_record(char kind, std::int64_t number) {
    return sealed(std::string(1, kind) + " " + std::to_string(number));
}

std::string block_record(char kind, const JournalBlock& b) {
    return sealed(std::string(1, kind) + " " + std::to_string(b.offset) + " " +
                  std::to_string(b.size) + " " + digest_hex(b.digest));
}

std::string left_record() { return sealed("N"); }

std::string held_record(std::string_view block) { return sealed("H =" + escaped(block)); }

JournalReading read_journal(std::string_view bytes) {
    JournalReading r;
    JournalContent c;
    bool head = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        const bool last = end == std::string_view::npos || end + 1 == bytes.size();
        std::string_view record = bytes.substr(at, end == std::string_view::npos ? end : end - at);
        const std::size_t mark = record.rfind(" *");
        bool whole = end != std::string_view::npos && mark != std::string_view::npos &&
                     record.substr(mark + 2) == check_of(record.substr(0, mark));
        if (whole) {
            const std::string_view body = record.substr(0, mark);
            if (!head) {
                const auto h = head_of(body);
                whole = h.has_value();
                if (whole) c.head = *h;
            } else {
                whole = take_record(body, c);
            }
        }
        if (!whole) {
            // Torn by a power cut: only this record is lost. A head torn with it leaves a
            // journal of no answers.
            if (last) break;
            r.fault = head ? "a broken record in the middle" : "no head";
            return r;
        }
        head = true;
        at = end + 1;
        c.kept_bytes = at;
    }
    r.content = std::move(c);
    return r;
}

RunJournal::RunJournal(fs::path file, JournalHead head)
    : file_(std::move(file)), head_(std::move(head)) {}

RunJournal::RunJournal(const JournalContent& dry_replay)
    : head_(dry_replay.head), dry_(true), replaying_(true), inputs_(dry_replay.inputs) {}

fs::path RunJournal::previous_file() const {
    fs::path p = file_;
    p += ".prev";
    return p;
}

void RunJournal::fail(const std::string& what, int error) {
    off_ = true;
    if (problem_.empty())
        problem_ = "q4: the journal " + file_.string() + " " + what + ": " +
                   std::generic_category().message(error) +
                   "; this run cannot be resumed if it is cut off";
}

RunJournal::Found RunJournal::open_existing() {
    // No O_CREAT: a journal is made by the first line only.
    if (const int e = out_.open(file_, O_RDWR | O_APPEND | O_NOFOLLOW)) {
        if (e == ENOENT) return Found::None;
        off_ = true;
        return Found::Unreadable;
    }
    if (!out_.regular()) {
        out_.close();
        off_ = true;
        return Found::Unreadable;
    }
    if (out_.lock(0) == EWOULDBLOCK) {
        out_.close();
        off_ = true;
        return Found::Locked;
    }
    const off_t size = out_.size();
    bytes_.assign(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    std::size_t got = 0;
    while (got < bytes_.size()) {
        const ssize_t n = ::pread(out_.descriptor(), bytes_.data() + got, bytes_.size() - got,
                                  static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != bytes_.size()) {
        out_.close();
        off_ = true;
        return Found::Unreadable;
    }
    return Found::Held;
}

void RunJournal::set_aside() {
    if (mirror_) {
        mirror_->keep(previous_file(), bytes_);
        mirror_->drop(file_);
    }
    std::error_code ec;
    fs::rename(file_, previous_file(), ec);
    if (ec) fs::remove(file_, ec);  // never offered again
    out_.close();
    created_ = false;
    off_ = false;
    bytes_.clear();
}

void RunJournal::start_replay(const JournalContent& content) {
    inputs_ = content.inputs;
    next_ = 0;
    replaying_ = true;
    created_ = true;
    if (const int e = out_.truncate(static_cast<off_t>(content.kept_bytes))) fail("cannot be cut", e);
    if (mirror_) mirrored_ = bytes_.substr(0, content.kept_bytes);
}

void RunJournal::finish() {
    if (dry_ || !created_) return;
    std::error_code ec;
    fs::remove(file_, ec);
    if (mirror_) mirror_->drop(file_);
    out_.close();
    created_ = false;
}

void RunJournal::note_left() { append(left_record(), false); }

const JournalInput* RunJournal::next_input(JournalInput::Kind kind) {
    if (!replaying_) return nullptr;
    if (next_ == inputs_.size()) {
        replaying_ = false;
        if (dry_) throw ReplayDone{};
        return nullptr;
    }
    const JournalInput& in = inputs_[next_];
    if (in.kind != kind) throw ReplayBroken("the run asks for another input than the journal holds");
    ++next_;
    return &in;
}

std::optional<std::string> RunJournal::replay_line(std::optional<std::uint64_t> screen) {
    const JournalInput* in = next_input(JournalInput::Kind::Line);
    if (!in) return std::nullopt;
    if (screen && in->screen && *screen != *in->screen)
        throw ReplayBroken("a line of the journal lands on another screen");
    return in->line;
}

bool RunJournal::replay_has_line() {
    if (replaying_ && next_ < inputs_.size()) {
        if (inputs_[next_].kind != JournalInput::Kind::Line)
            throw ReplayBroken("the run waits for a key where the journal holds none");
        return true;
    }
    if (replaying_) {
        replaying_ = false;
        if (dry_) throw ReplayDone{};
    }
    return false;
}

std::optional<std::int64_t> RunJournal::replay_time() {
    const JournalInput* in = next_input(JournalInput::Kind::Time);
    if (!in) return std::nullopt;
    return in->number;
}

std::optional<int> RunJournal::replay_status() {
    const JournalInput* in = next_input(JournalInput::Kind::Status);
    if (!in) return std::nullopt;
    return static_cast<int>(in->number);
}

bool RunJournal::create() {
    if (const int e = out_.open(file_, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW)) {
        fail("cannot be made", e);
        return false;
    }
    if (!out_.regular()) {
        out_.close();
        fail("is no regular file", EINVAL);
        return false;
    }
    if (out_.lock(0) == EWOULDBLOCK) {
        out_.close();
        fail("is kept by another running q4", EWOULDBLOCK);
        return false;
    }
    if (const int e = out_.truncate(0)) {
        fail("cannot be emptied", e);
        return false;
    }
    created_ = true;
    mirrored_.clear();
    // The new name itself must outlast a power cut, or the first lines are lost with it.
    fs::path dir = file_.parent_path();
    if (dir.empty()) dir = ".";
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

void RunJournal::append(const std::string& record, bool starts_journal) {
    if (dry_ || off_ || file_.empty()) return;
    if (!created_) {
        // A run that never took a line keeps no journal: what came before its first line
        // is written with that line.
        if (!starts_journal) {
            pending_ += record;
            return;
        }
        if (!create()) return;
        pending_ = head_record(head_) + pending_;
    }
    pending_ += record;
    if (const int e = out_.write_all(pending_)) return fail("cannot be written", e);
    if (mirror_) {
        mirrored_ += pending_;
        if (!mirror_->keep(file_, mirrored_)) fail("cannot be saved", ENOSPC);
    }
    pending_.clear();
    // The data is what must be on the disk; the file's times need not be.
    if (::fdatasync(out_.descriptor()) != 0 && errno != EINVAL) fail("cannot be synced", errno);
}

void RunJournal::record_line(std::string_view line, std::optional<std::uint64_t> screen) {
    append(line_record(line, screen), true);
}
void RunJournal::record_time(std::int64_t seconds) { append(number_record('T', seconds), false); }
void RunJournal::record_status(int state) { append(number_record('P', state), false); }
void RunJournal::record_block(const JournalBlock& b) { append(block_record('B', b), false); }
void RunJournal::record_extra(const JournalBlock& b) { append(block_record('X', b), false); }
void RunJournal::record_held(std::string_view block) { append(held_record(block), false); }

void RunJournal::record_void_after(std::size_t count) {
    append(number_record('R', static_cast<std::int64_t>(count)), false);
}

}  // namespace q4
