#pragma once
// The screen on which the numbers of one equation are typed: explanations on rows 1..15,
// the names of the nine unknowns on row 16, their cells and the free-term cell on rows
// 17..18, the key bar on rows 23..25; and the confirmation of the finished equation.

#include "data/working_model.hpp"
#include "platform/text_screen.hpp"

namespace q4 {

enum class EntryMode { Coefficient, FreeTerm, Summary };

inline constexpr int kSummaryColumn = 11;  // the column number of the confirmation

// The whole screen cleared yellow on blue and the four-key bar "Помощь:", "Ввод числа:",
// "Ввести заново:", "Выход:".
void coefficient_key_bar(TextScreen& t);

// Equation e (1..9) while column c is typed: c 1..9 with Coefficient, 10 with FreeTerm,
// 11 with Summary. The cells left of c show row e of StudentMatrix; the current cell is
// magenta, the others cyan, every cell whose CoefficientOk is false red. Leaves the
// cursor one column inside the current cell with white on magenta current; in Summary the
// cursor stays where the explanations ended.
void coefficient_screen(TextScreen& t, const WorkingModel& m, int e, int c, EntryMode mode);

// The confirmation of equation e: the Summary screen with the field "Продолжить:" in the
// key bar and the question on rows 1..15; the answer is typed below it, yellow on blue.
void summary_screen(TextScreen& t, const WorkingModel& m, int e);

}  // namespace q4
