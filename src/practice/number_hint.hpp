#pragma once
// Practice: the likely slip of a wrong coefficient or free term, shown in the lines below
// the exam's error panel while it waits for ENTER, printed after the panel's lines, and
// kept for the summary; and the row of numbers as the student first typed them, from
// which the slip is read.

#include <string>
#include <vector>

#include "data/run.hpp"

namespace q4 {

// The equation being entered starts (or restarts): no number of it typed yet.
void start_paper_row(Run& run);

// A number typed for column c (1..10): kept as the paper value of c when it is the first
// typed for c since the row started.
void note_typed_number(Run& run, int c, double typed);

// The sentences naming the slip behind `typed` in column c of equation e (typed wrong),
// from the frame stored for e and the paper row; the slip is recorded in
// practice_record for the summary.
std::vector<std::string> number_hint(Run& run, int e, int c, double typed);

// The hint panel over columns 3..78, rows 19..25 (below the names and cells of the entry
// screen): the sentences wrapped to its width, then "введите число заново". The window,
// cursor and attribute of the caller are given back, so the error panel goes on as before.
void draw_number_hint(TextScreen& t, const std::vector<std::string>& sentences);

// The sentences as the protocol prints them: lines of at most 76 characters.
std::vector<std::string> printed_hint(const std::vector<std::string>& sentences);

}  // namespace q4
