#pragma once
// A random student: the correct student's whole run of a variant, typed line by line, with
// lines now and then replaced, inserted or left out, taken from the answers the screens
// know (the answer letters in both layouts, numbers of variants, groups, pictures, angles,
// systems and types, point letters), from numbers near and far from the one the correct
// student types, and from garbage (invalid UTF-8, control characters, long lines). Every
// decision comes from a Choices source: a seeded generator, or the bytes of a fuzzer's
// input (an empty input is the correct student). The lines are made when the program asks
// for them, so a run that goes its own way is still answered.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/number_syntax.hpp"
#include "platform/frontend.hpp"
#include "platform/program_exit.hpp"
#include "platform/utf8.hpp"

namespace q4::testing {

// Where the decisions come from.
class Choices {
public:
    virtual ~Choices() = default;
    // 0..n-1 (n >= 1).
    virtual unsigned pick(unsigned n) = 0;
    // The last value, so that a source that only gives 0 never takes the chance.
    bool chance(unsigned one_in) { return one_in <= 1 || pick(one_in) == one_in - 1; }
};

class SeededChoices : public Choices {
public:
    explicit SeededChoices(std::uint64_t seed) : random_(seed) {}
    unsigned pick(unsigned n) override {
        return n <= 1 ? 0 : std::uniform_int_distribution<unsigned>(0, n - 1)(random_);
    }

private:
    std::mt19937_64 random_;
};

// A fuzzer's bytes, one per decision (two where there are more than 256 ways); 0 once
// they are used up.
class ByteChoices : public Choices {
public:
    ByteChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    unsigned pick(unsigned n) override {
        if (n <= 1) return 0;
        unsigned v = 0;
        for (int i = 0; i < (n > 256 ? 2 : 1) && at_ < size_; ++i) v = v * 256 + data_[at_++];
        return v % n;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The program asked nothing for too long: a loop that neither reads nor ends. No
// std::exception, which the end of the run would take for a fault of the program: the
// trial stops the run here and says why.
struct StudentHang {
    std::string why;
};

// The answers the screens know, and the garbage no screen expects.
inline std::string random_line(Choices& c) {
    static const char* const kAnswers[] = {
        "",  "s", "S", "ы", "Ы", "c", "C", "с", "С", "y", "Y", "н", "Н", "r", "R", "к",
        "К", "n", "N", "т", "Т", "yes", " y", "y ", "ss"};
    static const char* const kGarbage[] = {
        "\xff", "\xc3", "\xe2\x82", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc0\xaf", "\t",
        "\x1b[A", "\x7f", "1\x08", "😀", "Ж", "%s%n", "-", ".", "e", "1e", "nan", "inf",
        "0x10", "1,5", "١٢", "\xef\xbb\xbf\x37"};  // a byte-order mark before 7
    switch (c.pick(10)) {
        case 0:
        case 1:
        case 2: return kAnswers[c.pick(sizeof kAnswers / sizeof kAnswers[0])];
        case 3: return std::to_string(static_cast<int>(c.pick(45)) - 4);  // variants, pictures
        case 4: return std::string(1, static_cast<char>('A' + c.pick(26)));  // points
        case 5: {  // angles and other numbers of any size
            static const char* const kNumbers[] = {
                "30", "-30", "90", "180", "360", "361", "-360", "45.5", "0", "-0", "1e38",
                "1e39", "-1.7e38", "1e-40", "0.009", "007", "00", "99", "100000"};
            return kNumbers[c.pick(sizeof kNumbers / sizeof kNumbers[0])];
        }
        case 6: return kGarbage[c.pick(sizeof kGarbage / sizeof kGarbage[0])];
        case 7: {  // a long line, past the 255 the console keeps
            std::string s(200 + c.pick(200), static_cast<char>('0' + c.pick(10)));
            if (c.chance(2)) s += "\xd0\x96";
            return s;
        }
        case 8: {  // random bytes
            std::string s(1 + c.pick(12), ' ');
            for (char& ch : s) ch = static_cast<char>(c.pick(256));
            return s;
        }
        default: return std::to_string(c.pick(8) + 1);  // systems, counts, types
    }
}

// A number the correct student types, moved: within the tolerance, just past it, far off,
// or written another way.
inline std::string moved_number(const std::string& line, double value, Choices& c) {
    char buf[64];
    auto put = [&](double v) {
        std::snprintf(buf, sizeof buf, "%.8f", v);
        return std::string(buf);
    };
    switch (c.pick(9)) {
        case 0: return put(value + 0.009);
        case 1: return put(value - 0.009);
        case 2: return put(value + 0.0101);
        case 3: return put(value - 0.5 - c.pick(100));
        case 4: return put(-value);
        case 5: return put(value * 1e6);
        case 6: return std::to_string(static_cast<long>(value));
        case 7: {
            std::string s = line;
            for (char& ch : s)
                if (ch == '.') ch = ',';
            return s;
        }
        default: return " " + line;
    }
}

class RandomStudent : public Frontend {
public:
    // `base` is the correct student's run; about one line in `one_in` is changed.
    RandomStudent(Choices& c, std::vector<std::string> base, unsigned one_in, int max_lines)
        : c_(c), base_(std::move(base)), one_in_(one_in), max_lines_(max_lines) {}

    void show_text(const TextScreen&, bool) override { idle(); }
    void show_raster(const Raster&) override { idle(); }
    Key read_key() override {
        idle_ = 0;
        if (keys_.empty()) next_line();
        const Key k = keys_.front();
        keys_.pop_front();
        return k;
    }
    bool key_waiting() override {
        idle();
        if (keys_.empty() && lines_ >= max_lines_) throw ProgramExit{kStatusScriptEnded, {}};
        return true;  // a line is always there to be typed
    }
    std::int64_t now_ms() override { return clock_; }
    // The tests' fixed calendar time (recording_frontend.hpp), as q4 gets it from
    // SOURCE_DATE_EPOCH when the same lines are its script.
    std::int64_t wall_clock_s() override { return 1798200000; }
    void sleep_ms(int ms) override {
        idle();
        clock_ += ms;
    }
    void tone_on(int) override { idle(); }
    void tone_off() override { idle(); }

    const std::vector<std::string>& typed() const { return typed_; }
    // How far into the correct run the student got, 0..1.
    double depth() const {
        return base_.empty() ? 1.0 : static_cast<double>(at_) / static_cast<double>(base_.size());
    }

private:
    static constexpr int kIdleLimit = 200000;

    // Calls without a key read: past the limit the program is looping on its own.
    void idle() {
        if (++idle_ > kIdleLimit)
            throw StudentHang{"no line read in " + std::to_string(kIdleLimit) +
                              " calls of the front end"};
    }

    void next_line() {
        if (lines_ >= max_lines_) throw ProgramExit{kStatusScriptEnded, {}};
        ++lines_;
        std::string line = pick_line();
        for (char32_t ch : utf8_decode(line)) keys_.push_back(Key{Key::Kind::Char, ch});
        if (c_.chance(40)) {  // a correction typed at the end of the line
            keys_.push_back(Key{Key::Kind::Backspace, 0});
            line += "<Backspace>";
        }
        keys_.push_back(Key{Key::Kind::Enter, 0});
        typed_.push_back(line);
    }

    std::string pick_line() {
        if (at_ >= base_.size()) return random_line(c_);
        if (!c_.chance(one_in_)) return base_[at_++];
        switch (c_.pick(4)) {
            case 0: {  // replaced
                const std::string& was = base_[at_++];
                if (const auto v = parse_number(was); v && c_.chance(2))
                    return moved_number(was, *v, c_);
                return random_line(c_);
            }
            case 1: return random_line(c_);  // inserted
            case 2:                          // left out
                ++at_;
                return at_ < base_.size() ? base_[at_++] : random_line(c_);
            default: {  // a number moved, wherever the next one is
                const std::string& was = base_[at_++];
                const auto v = parse_number(was);
                return v ? moved_number(was, *v, c_) : was;
            }
        }
    }

    Choices& c_;
    std::vector<std::string> base_;
    unsigned one_in_;
    int max_lines_;
    std::size_t at_ = 0;
    int lines_ = 0;
    int idle_ = 0;
    std::int64_t clock_ = 0;
    std::deque<Key> keys_;
    std::vector<std::string> typed_;
};

}  // namespace q4::testing
