#include "platform/render/text_scripts.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace q4 {

namespace {

enum class Script { None, Latin, Cyrillic };

bool is_cyrillic(char32_t c) { return c >= 0x400 && c <= 0x45F; }

bool is_letter(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
    return (c >= 0x391 && c <= 0x3C9) || is_cyrillic(c);
}

// The alphabet a box's dots belong to when only one alphabet draws them.
Script own_script(const std::vector<char32_t>& chars) {
    const bool cyrillic = std::any_of(chars.begin(), chars.end(), is_cyrillic);
    const bool other = std::any_of(chars.begin(), chars.end(),
                                   [](char32_t c) { return is_letter(c) && !is_cyrillic(c); });
    if (cyrillic && !other) return Script::Cyrillic;
    if (other && !cyrillic) return Script::Latin;
    return Script::None;
}

struct Word {
    std::size_t first = 0, end = 0;  // boxes [first, end) of its text
    Script script = Script::None;
};

std::vector<Word> words_of(const TextCandidates& t) {
    std::vector<Word> words;
    for (std::size_t i = 0; i < t.boxes.size(); ++i) {
        if (!t.boxes[i]) continue;
        if (words.empty() || words.back().end != i) words.push_back(Word{i, i, Script::None});
        Word& w = words.back();
        w.end = i + 1;
        const Script s = own_script(*t.boxes[i]);
        if (s == Script::None) continue;
        // A word with letters of both alphabets stays undecided.
        w.script = w.script == Script::None || w.script == s ? s : Script::None;
    }
    return words;
}

// The alphabet of the nearest decided word of the same text; none when the nearest ones
// on either side disagree ("Отметить: y Enter").
Script nearest_in_text(const std::vector<Word>& words, std::size_t k) {
    for (std::size_t d = 1; d < words.size(); ++d) {
        const Script left = k >= d ? words[k - d].script : Script::None;
        const Script right = k + d < words.size() ? words[k + d].script : Script::None;
        if (left != Script::None && right != Script::None) return left == right ? left : Script::None;
        if (left != Script::None) return left;
        if (right != Script::None) return right;
    }
    return Script::None;
}

// The first alphabet decided in a text.
Script text_script(const std::vector<Word>& words) {
    for (const Word& w : words)
        if (w.script != Script::None) return w.script;
    return Script::None;
}

// How far above or below another text's line may stand and still be of the same caption.
constexpr int kCaptionLines = 24;

}  // namespace

std::vector<std::u32string> spell_texts(const std::vector<TextCandidates>& texts) {
    std::vector<std::vector<Word>> words;
    std::vector<Script> decided;
    for (const TextCandidates& t : texts) {
        words.push_back(words_of(t));
        decided.push_back(text_script(words.back()));
    }
    std::vector<std::u32string> out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const TextCandidates& t = texts[i];
        // A text of shared letters only: the alphabet of the closest line of its caption.
        std::optional<int> best_distance;
        Script caption = Script::None;
        if (decided[i] == Script::None) {
            const int x1 = t.x + 8 * static_cast<int>(t.boxes.size());
            for (std::size_t j = 0; j < texts.size(); ++j) {
                const TextCandidates& o = texts[j];
                const int ox1 = o.x + 8 * static_cast<int>(o.boxes.size());
                const int dy = std::abs(o.y - t.y);
                if (j == i || decided[j] == Script::None || dy == 0 || dy > kCaptionLines ||
                    o.x >= x1 || t.x >= ox1)
                    continue;
                if (!best_distance || dy < *best_distance) {
                    best_distance = dy;
                    caption = decided[j];
                }
            }
        }
        std::u32string s(t.boxes.size(), U' ');
        const std::vector<Word>& ws = words[i];
        for (std::size_t k = 0; k < ws.size(); ++k) {
            Script script = ws[k].script;
            if (script == Script::None) script = nearest_in_text(ws, k);
            if (script == Script::None) script = caption;
            for (std::size_t b = ws[k].first; b < ws[k].end; ++b) {
                const std::vector<char32_t>& chars = *t.boxes[b];
                s[b] = chars.front();
                if (script == Script::None) continue;
                auto it = std::find_if(chars.begin(), chars.end(), [&](char32_t c) {
                    return is_cyrillic(c) == (script == Script::Cyrillic);
                });
                if (it != chars.end()) s[b] = *it;
            }
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace q4
