#pragma once
// Practice: the likely slip of a wrong coefficient or free term, in sentences for the
// hint below the exam's error panel, kept for the summary; and the row of numbers as the
// student first typed them, from which the slip is read.

#include <string>
#include <vector>

#include "data/working_model.hpp"
#include "practice/practice_record.hpp"

namespace q4 {

// The equation being entered starts (or restarts): no number of it typed yet.
void start_paper_row(PracticeRecord& record);

// A number typed for column c (1..10): kept as the paper value of c when it is the first
// typed for c since the row started.
void note_typed_number(PracticeRecord& record, int c, double typed);

// The sentences naming the slip behind `typed` in column c of equation e (typed wrong),
// from the frame stored for e and the paper row; the slip is added to record.slips for
// the summary.
std::vector<std::string> number_hint(const WorkingModel& m, PracticeRecord& record, int e, int c,
                                     double typed);

}  // namespace q4
