// libFuzzer target: any bytes from the terminal, as keys typed and as the answers to the
// start-up questions. The key decoder must give the same keys however the bytes are cut
// into reads (a slow terminal or a busy pipe cuts them anywhere), and only printable
// characters, Enter and Backspace; the answers' parser must keep every byte that was no
// answer, and give sizes that are plausible.

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/key_queue.hpp"
#include "platform/terminal/key_decoder.hpp"
#include "platform/terminal/terminal_answers.hpp"

namespace {

bool same(const std::deque<q4::Key>& a, const std::deque<q4::Key>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || (a[i].kind == q4::Key::Kind::Char && a[i].ch != b[i].ch))
            return false;
    return true;
}

std::deque<q4::Key> drained(q4::KeyQueue& queue) {
    std::deque<q4::Key> keys;
    while (const std::optional<q4::Key> k = queue.take()) keys.push_back(*k);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte says where the reads are cut; the rest is what the terminal sent.
    const unsigned cut = data[0] % 7 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    q4::KeyQueue whole_queue, pieces_queue;
    q4::KeyDecoder at_once, in_reads;
    at_once.feed(bytes, whole_queue);
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = std::min<std::size_t>(cut + at % 3, bytes.size() - at);
        in_reads.feed(bytes.substr(at, n), pieces_queue);
        at += n;
    }
    const std::deque<q4::Key> whole = drained(whole_queue), pieces = drained(pieces_queue);
    FUZZ_CHECK(same(whole, pieces), "the keys depend on how the bytes were cut into reads");
    FUZZ_CHECK(at_once.pending() == in_reads.pending(), "the decoders disagree on a pending sequence");
    for (const q4::Key& k : whole) {
        if (k.kind != q4::Key::Kind::Char) continue;
        FUZZ_CHECK(k.ch >= 0x20 && k.ch != 0x7F && !(k.ch >= 0x80 && k.ch < 0xA0),
                   "a control character came through as a key");
        FUZZ_CHECK(k.ch <= 0x10FFFF && !(k.ch >= 0xD800 && k.ch <= 0xDFFF),
                   "a key that is no Unicode character");
    }

    const q4::TerminalAnswers a = q4::parse_terminal_answers(bytes);
    FUZZ_CHECK(a.cell_width >= 0 && a.cell_height >= 0, "a negative cell size");
    FUZZ_CHECK(a.typed.size() <= bytes.size(), "the typed bytes outgrew the answers");
    return 0;
}
