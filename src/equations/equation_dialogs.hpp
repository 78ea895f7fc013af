#pragma once
// The screens on which the student declares his system of equations: the number of
// equations (which must be nine), and for each equation its body system and its type.

#include "data/run.hpp"

namespace q4 {

// Asks the number of equations of the current case until it is exactly "9" (then
// returns) or another number is confirmed with y: then the error panel, its lines on the
// printer, and the end of the run.
void equation_count_dialog(Run& run);

// The key bar of the system choice: "Помощь:", "Выбор тела:", "Отметить тело:", "Выход:".
void system_key_bar(TextScreen& t);

// The whole screen cleared, the key bar and the instructions for equation e (1..9).
void system_choice_screen(TextScreen& t, const WorkingModel& m, int e);

// The entries of the ChosenCount chosen systems on rows 7..2p+6, entry p (1..ChosenCount)
// in red, the others cyan; the highlighted one is drawn last and its window stays open, so
// the answer is echoed there.
void system_list(TextScreen& t, const WorkingModel& m, int p);

// Help of the system choice for equation e; returns with the whole screen cleared.
void equation_help(Console& console, int e);

// The whole screen cleared and the instructions of the type choice for equation e.
void type_choice_screen(TextScreen& t, int e);

// Option t (1 Ox, 2 Oy, 3 moments) of equation e, in red when highlighted, else cyan; its
// window stays open.
void type_option(TextScreen& t, int e, int type, bool highlighted);

}  // namespace q4
