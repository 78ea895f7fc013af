#include "platform/terminal/key_decoder.hpp"

namespace q4 {

void KeyDecoder::ground(unsigned char b, KeyQueue& out) {
    const bool was_cr = after_cr_;
    after_cr_ = false;
    if (b == 0x1B) {
        state_ = State::Esc;
    } else if (b == '\r') {
        out.push(Key{Key::Kind::Enter, 0});
        after_cr_ = true;
    } else if (b == '\n') {
        if (!was_cr) out.push(Key{Key::Kind::Enter, 0});
    } else if (b == 0x7F || b == 0x08) {
        out.push(Key{Key::Kind::Backspace, 0});
    } else if (b < 0x20) {
        // other control keys mean nothing here
    } else if (b < 0x80) {
        out.push(Key{Key::Kind::Char, b});
    } else if (b >= 0xC2 && b <= 0xF4) {
        utf8_len_ = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        utf8_left_ = utf8_len_ - 1;
        cp_ = b & (b < 0xE0 ? 0x1F : b < 0xF0 ? 0x0F : 0x07);
        state_ = State::Utf8;
    }
    // stray continuation bytes and bytes that never start UTF-8 are dropped
}

void KeyDecoder::feed(std::string_view bytes, KeyQueue& out) {
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        switch (state_) {
            case State::Ground:
                ground(b, out);
                break;
            case State::Utf8:
                if ((b & 0xC0) != 0x80) {  // cut short: drop it, the byte starts anew
                    state_ = State::Ground;
                    ground(b, out);
                    break;
                }
                cp_ = (cp_ << 6) | (b & 0x3F);
                if (--utf8_left_ == 0) {
                    state_ = State::Ground;
                    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
                    const bool valid = cp_ >= kMin[utf8_len_] && cp_ <= 0x10FFFF &&
                                       !(cp_ >= 0xD800 && cp_ <= 0xDFFF);
                    // C1 controls (U+0080..U+009F) are control keys too.
                    if (valid && cp_ >= 0xA0) out.push(Key{Key::Kind::Char, cp_});
                }
                break;
            case State::Esc:
                if (b == '[')
                    state_ = State::Csi;
                else if (b == 'O')
                    state_ = State::Ss3;
                else if (b == 'P' || b == ']' || b == '_' || b == '^' || b == 'X')
                    state_ = State::String;
                else if (b != 0x1B)
                    state_ = State::Ground;  // Alt with a key, or ESC and a key: ignored
                break;
            case State::Csi:
                if (b >= 0x40 && b <= 0x7E)
                    state_ = State::Ground;
                else if (b == 0x1B)
                    state_ = State::Esc;
                break;
            case State::Ss3:
                state_ = b == 0x1B ? State::Esc : State::Ground;
                break;
            case State::String:
                if (b == 0x07)
                    state_ = State::Ground;
                else if (b == 0x1B)
                    state_ = State::StringEsc;
                break;
            case State::StringEsc:
                state_ = b == '\\' ? State::Ground : State::String;
                break;
        }
    }
}

}  // namespace q4
