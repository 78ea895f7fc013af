#pragma once
// What the page (q4-page.js, through q4_library.js) offers the program. Every call but
// q4w_wait returns at once; q4w_wait gives the browser its turn and comes back through
// Asyncify when a key, a change of the view or the timeout wakes it.

#include <cstdint>

extern "C" {

// Waits at most timeout_ms (0: only lets the browser run what is due).
void q4w_wait(int timeout_ms);

// The next key the student typed: a code point, or one of the codes at the end of this
// file; none left: kQ4wNoKey. Keys are collected by the page while the program computes or waits.
int q4w_take_key();
int q4w_keys_waiting();

// The canvas in device pixels, and a number that changes whenever its size or the
// choice of colours changed (the picture must then be painted whole).
int q4w_view_width();
int q4w_view_height();
int q4w_view_generation();
// 1 while the student has chosen the high-contrast colours.
int q4w_high_contrast();
// 1 while the browser asks for reduced motion: nothing blinks then.
int q4w_reduced_motion();

// Paints the part (x, y, w, h) of an RGBA picture of the canvas size.
void q4w_paint(const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h);

// The screen for the page's text mirror: 25 rows of UTF-8 text each ending in '\n', and
// the attributes as in the frame files (a red background marks the text); graphics = 1
// when the rows are the texts found on the graphics page, and words what the program says
// that page means ("" when it says nothing).
void q4w_mirror(const char* rows, const char* attrs, int graphics, const char* words);

// The line the student is typing, as it stands on the screen (UTF-8, trailing blanks
// dropped); called whenever it changes, and with "" when a new line begins.
void q4w_typed(const char* utf8);
void q4w_tone_on(int hz);
void q4w_tone_off();

// Protocol text printed since the last call (UTF-8).
void q4w_protocol(const char* utf8, int length);

// The typed lines of ?script=, '\n' between them, allocated with malloc; null without
// a script.
char* q4w_script();

// The value of ?NAME= in the page's address (UTF-8), allocated with malloc; null when
// the address has none: ?student= (the student's name for the protocol) and, for a
// scripted page, ?time= (the calendar time, as SOURCE_DATE_EPOCH gives it to q4).
char* q4w_address_value(const char* name);

// The name of the book file the page fetched into the working folder (?book=NAME, or
// q-4-book.json found beside the page), allocated with malloc; null for none.
char* q4w_book();

// 1 for a practice run (?practice=1 in the address), else 0.
int q4w_practice();
// The page's title, UTF-8.
void q4w_title(const char* utf8);

// A group file beside the page that the program cannot use: why, in words. The run goes
// on without groups.
void q4w_group_fault(const char* utf8);
// The run has ended; message is empty or what the desktop writes on standard error.
void q4w_ended(int status, const char* message);
}

namespace q4 {

// The keys of q4w_take_key that are not characters (the page's KEY_ codes).
inline constexpr int kQ4wNoKey = -1;
inline constexpr int kQ4wEnter = -2;
inline constexpr int kQ4wBackspace = -3;

}  // namespace q4
