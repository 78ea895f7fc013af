#pragma once
// Keys from the bytes a terminal sends: UTF-8 characters (so a Russian layout types
// Cyrillic letters), Enter (CR, LF, or CR LF as one), Backspace (DEL or BS). Escape
// sequences (arrows, function keys, late answers of the terminal) and all other control
// characters are swallowed whole.

#include <string_view>

#include "platform/frontend.hpp"
#include "platform/key_queue.hpp"

namespace q4 {

class KeyDecoder {
public:
    void feed(std::string_view bytes, KeyQueue& out);
    // True in the middle of a sequence: more bytes are expected soon.
    bool pending() const { return state_ != State::Ground; }
    // Nothing more came: a lone ESC was the Escape key, a cut UTF-8 sequence is dropped.
    void give_up_pending() { state_ = State::Ground; }

private:
    enum class State { Ground, Utf8, Esc, Csi, Ss3, String, StringEsc };

    void ground(unsigned char b, KeyQueue& out);

    State state_ = State::Ground;
    int utf8_left_ = 0;
    int utf8_len_ = 0;
    char32_t cp_ = 0;
    bool after_cr_ = false;
};

}  // namespace q4
