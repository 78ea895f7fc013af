#pragma once
// Practice: the conclusion asked of the student. After both cases he says which
// one-sided constraint works, E or F; a constraint works when its reaction came out
// positive. A wrong answer is told with its reason and kept as a slip; the conclusion
// goes into the protocol and the summary.

#include <optional>
#include <string>

#include "data/run.hpp"
#include "practice/practice_record.hpp"

namespace q4 {

// The letter of the constraint in a typed line: E or F (either case, Latin, or the
// Cyrillic Е and Ф); nothing for any other line.
std::optional<char> constraint_letter(const std::string& line);

// The judgement of `chosen` ('E' or 'F') by the signs of re and rf: empty when the chosen
// constraint works, else the reason ("RE < 0: связь E не работает"), with the constraint
// that works when one does.
std::string conclusion_fault(char chosen, double re, double rf);

// At the cursor of the conclusion screen (inside its panel, one row left): the question,
// read until a line names E or F. A wrong answer gets an error panel with the reason and
// a wait for ENTER, and a slip in `record`. Stores the summary's line in
// record.conclusion and prints the answer and its verdict when printing is on.
void ask_conclusion(Run& run, PracticeRecord& record);

}  // namespace q4
