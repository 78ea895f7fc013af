#pragma once
// The three screens of the results: the entered data coloured by the verdicts, the
// equations in readable form for the comparison, and the values of the unknowns. Each
// leaves the cursor where the student's answer is echoed.

#include <string>

#include "data/working_model.hpp"
#include "platform/text_screen.hpp"

namespace q4 {

// UnknownName 1..9, each right-aligned in 8 characters (72 in all).
std::string unknown_names_row(const WorkingModel& m);

// Draws on the screen the main flow has cleared: the case on row 2, the names on row 4
// (white on magenta over columns 1..72), the 9 x 10 cells of StudentMatrix (white on
// cyan, white on red where CoefficientOk is false) and "Нажмите "ENTER"." on row 24.
void draw_entered_data(TextScreen& t, const WorkingModel& m);

// Whole screen cleared; the nine equation lines in the panel over columns 5..76, rows
// 4..22, and the question whether they agree with the student's own on rows 23..25.
void draw_equations(TextScreen& t, const WorkingModel& m);

// Whole screen cleared; "name = value" of unknowns 1..9 from Solution in the panel over
// columns 24..56, rows 4..22, and "Нажмите "ENTER"." on row 24.
void draw_values(TextScreen& t, const WorkingModel& m);

}  // namespace q4
